// Requests for unstructured supplementary service data (3GPP TS 22.090). The answers come as reports.
#pragma once

#include "core/reply_slot.h"
#include "core/util/buffers.h"

namespace vantor {

HRESULT RILDrv_SendSupServiceData(CRilInstanceHandle& instance, InputView input);
HRESULT RILDrv_CancelSupServiceDataSession(CRilInstanceHandle& instance);

// The service 37 (call back when free): "#37#" or "#37*<digit>#". The hook sends the same with a '*' in front.
HRESULT RILDrv_SendUssdServiceCode(CRilInstanceHandle& instance, DWORD digit);
HRESULT RILDrv_SendUssdHook(CRilInstanceHandle& instance, DWORD digit);

// The user has sent a request within the last minute, so what the network says now is no surprise.
extern std::atomic<bool> g_fUssdSessionActive;
// A send rule.
void TrackUssdSession(const CCommand& command);

// A reply rule: while the hook is armed, the driver puts a text from the registry in place of the network's answer.
void ApplyUssdHook(const SentCommand& command, CResponse& reply);

// Follow-ups.
void AnnounceUssdCancel(const CCommand& command, const CResponse& response);
void EndSelfServiceSession(const CCommand& command);

// Text in the default alphabet, which the modem gives as pairs of hex digits or as it stands.
std::optional<std::u16string> DecodeUSSDString(std::string_view text);

}  // namespace vantor
