#include "services/sim/owner_number.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "services/sim/dialling_number.h"
#include "services/sim/home_network.h"
#include "services/sim/sim_response.h"

namespace vantor {

std::atomic<bool> g_fOwnerNumberKnown = false;

namespace {

constexpr std::string_view kBacklightKey = R"(HKEY_CURRENT_USER\ControlPanel\Backlight)";
constexpr std::string_view kTestSimNumber = "99999999";
constexpr std::size_t kMaxNumberLength = 255;

constexpr Milliseconds kFileInfoInterval = 1500ms;
constexpr Milliseconds kRecordInterval = 3s;
constexpr int kRecordAttempts = 32;

Guarded<std::string> g_szOwnerNumber;
std::atomic<bool> g_fOwnerNumberSaved = false;
std::atomic<DWORD> g_dwOwnerRecordLength = 0;  // 0 while unknown
std::atomic<bool> g_threadRuns = false;
const StartsAfresh kFreshStart(g_fOwnerNumberKnown, g_szOwnerNumber, g_fOwnerNumberSaved, g_dwOwnerRecordLength,
                               g_threadRuns);

// A record file's description ends in the length of its records.
HRESULT ParseOwnerNumberFileInfo(Cursor reply, Blob& /*result*/) {
    const auto response = SimResponse::Parse(reply, "+CRSM: ");
    g_dwOwnerRecordLength = response && !response->data.empty() ? response->data.back() : 0;
    return g_dwOwnerRecordLength != 0 ? S_OK : E_FAIL;
}

HRESULT ParseOwnerNumberRecord(Cursor reply, Blob& /*result*/) {
    const auto response = SimResponse::Parse(reply, "+CRSM: ");
    const DWORD recordLength = g_dwOwnerRecordLength;
    if (!response || response->data.empty() || recordLength < DiallingNumber::kSize) return E_FAIL;

    const ByteView number = ByteReader(response->data).From(recordLength - DiallingNumber::kSize).Rest();
    apSaveOwnerNumber(DiallingNumber::Decode(number).digits);
    g_fOwnerNumberKnown = true;
    return S_OK;
}

// False when the driver is unloading.
bool AskAndPause(std::string command, ReplyParser parser, Milliseconds pause) {
    QueueCmdIgnoreRsp({.text = std::move(command), .api = Api::GetSimRecordStatus, .parser = std::move(parser)});
    return SleepUnlessQuit(pause);
}

void OwnerNumberThread() {
    DWORD recordLength = 0;
    while ((recordLength = g_dwOwnerRecordLength) == 0) {
        if (!AskAndPause("AT+CRSM=192,28480,0,0,0\r", ParseOwnerNumberFileInfo, kFileInfoInterval)) return;
    }
    const std::string readRecord = Format("AT+CRSM=178,28480,1,4,%d\r", recordLength);
    for (int attempt = 0; attempt < kRecordAttempts && !g_fOwnerNumberKnown; ++attempt) {
        if (!AskAndPause(readRecord, ParseOwnerNumberRecord, kRecordInterval)) return;
    }
}

}  // namespace

void apSaveOwnerNumber(std::string_view number) {
    if (number.size() > kMaxNumberLength) return g_szOwnerNumber.Store({});
    g_szOwnerNumber.Store(std::string(number));

    const bool first = !g_fOwnerNumberSaved.exchange(true);
    if (!first || !IsAutoPickUpTestSIM()) return;
    DebugPrint("apSaveOwnerNumber: this is a test SIM");
    SetRegistryDWORD(kBacklightKey, "LightSensorPollingEnable", 0);
}

bool IsAutoPickUpTestSIM() {
    return g_dwTestSimPlmnCode == kTestNetworkCode && *g_szOwnerNumber.Lock() == kTestSimNumber;
}

void StartOwnerNumberThread() {
    if (g_threadRuns.exchange(true)) return;
    const auto body = [] {
        OwnerNumberThread();
        g_threadRuns = false;
    };
    if (!StartThread("OwnerNumberThread", body)) g_threadRuns = false;
}

}  // namespace vantor
