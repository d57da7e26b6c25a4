#include "extensions/card_access.h"

#include "extensions/replies.h"
#include "extensions/sim_replies.h"
#include "extensions/sub_code.h"
#include "platform/caller_pointer.h"
#include "radio/network_lock.h"
#include "services/sim/sim_file_ids.h"

namespace vantor {
namespace {

// <start>[,<file>[,<P1>,<P2>,<P3>[,<data>]]]; nothing if the data is not all there.
std::optional<std::string> CardAccessCommand(std::string text, const CardAccessRequest& request, InputView rest) {
    ByteView data;
    if (!rest.ReadBytes(request.dataLength, data)) return std::nullopt;
    if (!HasAll(request.params, CardAccessRequest::kFileId)) return text + '\r';
    text += Format(",%u", request.fileId);
    if (!HasAll(request.params, CardAccessRequest::kParameters)) return text + '\r';
    text += Format(",%u,%u,%u", request.p1, request.p2, request.p3);
    return data.empty() ? text + '\r' : BuildHexCommand(text + ',', data, "\r");
}

}  // namespace

HRESULT ChangeSimLock(CRilInstanceHandle& instance, const SimLockRequest& request) {
    if (request.codeLength > sizeof request.code) return E_INVALIDARG;
    const auto code = CheckOutsideText(std::string_view(request.code, request.codeLength), Field::Unquoted);
    if (!code) return E_INVALIDARG;

    g_bCachedSimLockState &= static_cast<BYTE>(~request.lockMask);
    return QueueSubCode(instance, Format("AT@SIMLOCK=%x,%x,%s\r", request.lockType, request.lockMask, *code), {},
                        CmdOpt::ChangesSimLock);
}

HRESULT VerifyPin2(CRilInstanceHandle& instance, InputView pin) {
    DebugPrint("RIL_DEVSPECIFICPARAM_KDN_PIN2AUTH");
    const auto text = CheckTrailingText(pin, Field::Quoted);
    return text ? QueueSubCode(instance, Format("AT+CPIN2=\"%s\"\r", *text)) : E_INVALIDARG;
}

HRESULT ChangeAllBarringPassword(CRilInstanceHandle& instance, const std::array<DWORD, 3>& callerPointers) {
    std::string text = "AT+CPWD=\"AB\"";
    for (const DWORD pointer : callerPointers) {
        const auto lent = platform::ReadCallerText(pointer);
        const auto password = lent ? CheckOutsideText(*lent, Field::Quoted) : std::nullopt;
        if (!password) return E_INVALIDARG;
        text += Format(",\"%s\"", *password);
    }
    return QueueSubCode(instance, text + '\r');
}

// Unlogged, because the card's answer holds the session's keys.
HRESULT AuthenticateIsim(CRilInstanceHandle& instance, DWORD context, InputView challenge) {
    const auto text = CheckTrailingText(challenge, Field::Quoted);
    if (context == 0 || !text) return E_INVALIDARG;
    const HRESULT requestId =
        QueueSubCode(instance, Format("AT+ISIMA=%u,\"%s\"\r", context, *text), ParseISIMA, CmdOpt::Unlogged);
    DebugPrint("DevSpecific:  ISIMAUTHENTICATION ver.1 .");
    return requestId;
}

HRESULT AccessIsim(CRilInstanceHandle& instance, const CardAccessRequest& request, InputView data) {
    using namespace SimInstruction;
    if (!IsOneOf(request.command, ReadBinary, ReadRecord, GetResponse)) return E_INVALIDARG;
    const auto text = CardAccessCommand(Format("AT+ISIMR=%u", request.command), request, data);
    return text ? QueueSubCode(instance, *text, ParseISIMR) : E_INVALIDARG;
}

HRESULT AccessPhonebookFile(CRilInstanceHandle& instance, const CardAccessRequest& request, InputView data) {
    const auto instruction = ToModem(kSimInstructions, SimCommand{request.command});
    const auto text = instruction ? CardAccessCommand(Format("AT+PHSM=%u", *instruction), request, data) : std::nullopt;
    if (!text) return E_INVALIDARG;
    return QueueCmd(instance, {.text = *text, .api = Api::SendRestrictedSimCmd, .parser = ParsePHSM});
}

HRESULT GetToolkitImage(CRilInstanceHandle& instance, const ToolkitImageRequest& request) {
    return QueueSubCode(
        instance,
        Format("AT+GIMG=%u,%u,%u,%u\r", request.fileId, request.offsetHigh, request.offsetLow, request.length),
        ParseStkGetIMG);
}

HRESULT SendToolkitEvent(CRilInstanceHandle& instance, InputView hex) {
    const auto text = CheckTrailingText(hex, Field::Unquoted);
    if (!text || !CheckedHexToBytes(*text)) return E_INVALIDARG;
    return QueueSubCode(instance, Format("AT+GTKE=%s\r", *text), ParseGTKE);
}

}  // namespace vantor
