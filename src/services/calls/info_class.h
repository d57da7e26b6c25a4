// The <class> field of the forwarding, waiting and barring commands (3GPP TS 27.007 clause 7.4).
#pragma once

#include "vantor/supplementary.h"

namespace vantor {

// What a command without the field stands for.
inline constexpr DWORD kDefaultClasses = InfoClass::Voice | InfoClass::Data | InfoClass::Fax;
// Everything but the bearer services, which include video calls.
inline constexpr DWORD kTeleserviceClasses = InfoClass::Voice | InfoClass::Fax | InfoClass::Sms;
// No set of bits, but the service code of voice calls on the alternate line.
inline constexpr DWORD kLine2VoiceClass = 89;

// Either way between a client's classes and the modem's: the eight that exist have the same bits for both.
constexpr DWORD MapInfoClasses(DWORD classes) {
    return classes & InfoClass::All;
}

// Whether a command has to spell these classes out.
constexpr bool NeedsClassField(DWORD classes) {
    return classes != 0 && classes != kDefaultClasses;
}

}  // namespace vantor
