// What the SIM offers, chiefly by its service table.
#pragma once

#include "core/rules.h"

namespace vantor {

namespace SimSupport {
inline constexpr DWORD SPN = 0x1;
inline constexpr DWORD PNN = 0x2;
inline constexpr DWORD OPL = 0x4;
inline constexpr DWORD SPDI = 0x8;
inline constexpr DWORD MBDN = 0x10;
inline constexpr DWORD MWIS = 0x20;
inline constexpr DWORD CFIS = 0x40;
inline constexpr DWORD CBMI = 0x80;
inline constexpr DWORD CBMIR = 0x100;
inline constexpr DWORD CphsOperatorName = 0x10000;
inline constexpr DWORD HomeOperatorName = 0x20000;

// The 3GPP successors of the CPHS files. A card with none of them is served through the CPHS files.
inline constexpr DWORD CphsSuccessors = MBDN | MWIS | CFIS;
}  // namespace SimSupport

// Bits of namespace SimSupport.
extern std::atomic<DWORD> SIMSupportFlag;

// By its type. A plain SIM has none of them.
bool CardMayHaveCphsSuccessors();
// Takes their three flags from the content of the service table.
void LearnCphsSuccessors(ByteView table);

// A send rule. The platform uses the CPHS files only on a card without EF_DIR, so a card that needs them must seem
// to have none.
FakeReply HideApplicationDirectory(const CCommand& command);

}  // namespace vantor
