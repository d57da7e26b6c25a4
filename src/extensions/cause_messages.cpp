#include "extensions/cause_messages.h"

#include <algorithm>

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/util/value_map.h"
#include "core/workers.h"
#include "radio/user_message.h"

namespace vantor {
namespace {

// From a cause of 3GPP TS 24.008 annex H, or one of the modem's, to the number of its message.
using CauseMessage = Mapping<DWORD, DWORD>;

constexpr DWORD kPacketServiceFailure = 242;
constexpr CauseMessage kModemMessages[] = {{240, 3}, {241, 2}, {kPacketServiceFailure, 7}, {243, 8}};
constexpr CauseMessage kCindervaleMessages[] = {{1, 55}, {17, 50}, {18, 52}, {19, 51}, {31, 58}, {34, 53}, {44, 53}};

struct QuorixMessage {
    DWORD number;
    std::string_view text;
};

constexpr Mapping<DWORD, QuorixMessage> kQuorixMessages[] = {
    {1, {272, "MARCACION NO DISPONIBLE -01-"}}, {3, {273, "USUARIO NO DISPONIBLE -03-"}},
    {8, {274, "USUARIO NO DISPONIBLE -08-"}},   {17, {275, "USUARIO OCUPADO"}},
    {18, {276, "USUARIO NO RESPONDE -18-"}},    {19, {277, "USUARIO NO RESPONDE -19-"}},
    {21, {278, "USUARIO NO RESPONDE -21-"}},    {22, {279, "MARCACION NO DISPONIBLE -22-"}},
    {27, {280, "USUARIO NO DISPONIBLE -27-"}},  {28, {281, "MARCACION NO DISPONIBLE -28-"}},
};

// These only say that the call has ended. Their messages are numbered in this order.
constexpr DWORD kQuorixFirstCallEnded = 201;
constexpr DWORD kQuorixCallEndedCauses[] = {6,  25, 26, 29, 30, 31, 34, 38,  41,  42,  43,  44, 47,
                                            49, 50, 55, 57, 58, 63, 65, 68,  69,  70,  79,  81, 87,
                                            88, 91, 95, 96, 97, 98, 99, 100, 101, 102, 111, 127};

bool IsCindervaleOn() {
    return GetRegistryBOOL(Key::Driver, "EnableCindervaleErrorMsg");
}

void ZYTMSGPROC(DWORD cause) {
    constexpr Milliseconds kTimeForCallScreenToClose = 3s;
    if (cause == kPacketServiceFailure) {
        if (GetRegistryBOOL(Key::Oem, "DisableZYTMsg7")) {
            DebugPrint("Disable ZYTMsg (Type 242)");
            return;
        }
        DebugPrint("Enable ZYTMsg (Type 242)");
    }
    auto message = ToClient(kModemMessages, cause);
    if (!message && IsCindervaleOn()) message = ToClient(kCindervaleMessages, cause);
    if (message && SleepUnlessQuit(kTimeForCallScreenToClose)) ShowUserMessage(*message);
}

void Quorix_ZYTMSGPROC(DWORD cause) {
    const DWORD* callEnded = std::ranges::find(kQuorixCallEndedCauses, cause);
    if (const auto message = ToClient(kQuorixMessages, cause)) {
        DebugPrint("Quorix_ZYTMSGPROC: Display %s", message->text);
        ShowUserMessage(message->number);
    } else if (callEnded != std::end(kQuorixCallEndedCauses)) {
        DebugPrint("Quorix_ZYTMSGPROC: Display LLAMADA TERMINADA -%u-", cause);
        ShowUserMessage(kQuorixFirstCallEnded + static_cast<DWORD>(callEnded - kQuorixCallEndedCauses));
    }
}

void StartMessageThread(DWORD cause) {
    StartThread("ZYTMSGPROC", [cause] { ZYTMSGPROC(cause); });
}

}  // namespace

void ShowNetworkCauseMessages(DWORD cause) {
    if (IsCindervaleOn() && ToClient(kCindervaleMessages, cause)) {
        DebugPrint("ParseNotification: reateThread ZYTMSGPROC .. (for Cindervale)");
        StartMessageThread(cause);
    }
    if (GetRegistryBOOL(Key::Driver, "EnableQuorixErrorMsg")) {
        DebugPrint("ParseNotification: CreateThread Quorix_ZYTMSGPROC .. (for Quorix)");
        StartThread("Quorix_ZYTMSGPROC", [cause] { Quorix_ZYTMSGPROC(cause); });
    }
}

void ShowModemCauseMessage(DWORD cause) {
    if (ToClient(kModemMessages, cause)) StartMessageThread(cause);
}

}  // namespace vantor
