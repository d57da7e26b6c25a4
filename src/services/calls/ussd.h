// Requests for unstructured supplementary service data (3GPP TS 22.090). The answers come as reports.
#pragma once

#include "core/command.h"

namespace vantor {

// The user has sent a request within the last minute, so what the network says now is no surprise.
extern std::atomic<bool> g_fUssdSessionActive;
// A send rule.
void TrackUssdSession(const CCommand& command);

enum class UssdTextForm { SimAlpha, GsmHex };
std::optional<std::u16string> DecodeUSSDString(UssdTextForm form, std::string_view text);

}  // namespace vantor
