/*
 * Runs the driver against a simulated modem for the fuzzers. Next hands out a shared rig,
 * Request::Read turns fuzzer bytes into a request, Send passes it to the driver, and Run carries
 * the driver's writes to the intercept or the modem and the answers back. State survives from one
 * input to the next within a rig, so Next has to undo what would disturb the following input.
 */
#include "rig.h"

#include "core/dispatch.h"
#include "core/ready_state.h"
#include "core/util/settings.h"
#include "platform/model.h"
#include "vantor/entry_points.h"

namespace vantor::fuzz {
namespace {

// The position decides which bit of the switches byte turns an entry on: bit 0 covers entries 0, 8
// and 16. Reordering the list changes what a saved input means.
constexpr std::string_view kDriverSwitches[] = {
    "EnableDTMFSupport",          "EnableMuteWhileDTMF",
    "ShowRoamingMessage",         "EnableRestartSkipSearchingFunction",
    "DisableALSSupport",          "EnablePPCLine2VMN",
    "EnableGetVmailFromRegistry", "EnableTavroCallFirewall",
    "EnableQueryCFUStatus",       "EnableOverrideVmailAlphaIdFromSIM",
    "EnablePelmDECallBarring",    "EnableRecordCFUState",
    "EnableTavroWapPush",         "DeactPDPwithOrder",
    "EnableKDNFeatures",          "EnableShowEmergencyMode",
    "EnableTransferToPHSM",       "NITZEnable",
    "EnableSmartPSRoaming",       "EnableSkipCGREG",
    "EnableQLXRejectMsg",         "EnableQuorixErrorMsg",
    "EnableCindervaleErrorMsg",   "EnableConvertGS0CBM",
};

}  // namespace

Request Request::Read(ByteReader& data) {
    constexpr WORD kAsItIs = 0x8000;
    constexpr WORD kAbsent = 0xFFFF;
    BYTE index = 0;
    WORD length = 0;
    // A failed read is no error: both fields start at zero, so data that has run out still spells
    // a request.
    std::ignore = data.Read(index) && data.ReadBigEndian(length);

    const std::size_t row = index % (kRequests.size() + kSpecialRequests.size());
    const bool special = row >= kRequests.size();
    const Ioctl code = special ? kSpecialRequests[row - kRequests.size()].code : kRequests[row].code;
    const InputRule rule = special ? kSpecialRequests[row - kRequests.size()].input : kRequests[row].input;
    // This has to come before the mask: 0xFFFF also has the top bit set and would otherwise ask
    // for 32767 bytes as they are.
    if (length == kAbsent) return {code, std::nullopt};

    const ByteView given = data.First(length & ~kAsItIs).Rest();
    data = data.From(given.size());
    Bytes input(given.begin(), given.end());
    // With a minimum of 8, length 0x0003 gives 3 bytes and 5 zeros, while 0x8003 stays at 3 bytes.
    // std::clamp needs minimum <= maximum in each rule.
    if (!(length & kAsItIs)) input.resize(std::clamp(input.size(), rule.minimum, rule.maximum));
    return {code, input};
}

Rig& Rig::Next(BYTE switches) {
    constexpr int kInputsPerRig = 50;
    static int inputs = 0;
    static std::optional<Rig> rig;
    // Only the input that creates a rig has a say in the switches; the next 49 inherit them.
    if (inputs++ % kInputsPerRig == 0) rig.emplace(switches);
    if (inputs == 1) std::atexit([] { rig.reset(); });  // before the driver's own variables go
    // The last input's intercept may refer to locals of a call that has returned, so it must go
    // before Run could use it.
    rig->intercept = nullptr;
    rig->Run(1ms);
    // An earlier input may have switched the radio off, which would otherwise carry over to this
    // one.
    if (g_bRadioOff) {
        rig->Send({Ioctl::SetEquipmentState, Bytes{Raw(EquipmentState::Full), 0, 0, 0}});
        rig->Run(1ms);
    }
    return *rig;
}

// The modem's callback uses m_line, which is still empty here, so nothing may be sent before the
// emplace below. The switches are set before RIL_Init so that the driver starts with them.
Rig::Rig(BYTE switches) : m_modem([this](std::string_view bytes) { m_line->Send(bytes); }) {
    platform::model::Reset();
    m_line.emplace();
    for (std::size_t i = 0; i < std::size(kDriverSwitches); ++i) {
        if (switches >> i % 8 & 1) SetRegistryDWORD(Key::Driver, kDriverSwitches[i], 1);
    }
    m_context = RIL_Init(0);
    m_handle = RIL_Open(m_context, 0, 0);
    WCHAR name[64];
    DWORD returned = 0;
    RIL_IOControl(m_handle, Raw(Ioctl::SetupNotificationQueue), u"", sizeof u"", name, sizeof name, &returned);
    // Goes straight to the simulated modem, so its PIN is entered without the driver taking part.
    m_modem.Receive("AT+CPIN=\"1234\"\r");
    Run(1ms);
}

Rig::~Rig() {
    // Runs before the members are destroyed, so the line, modem and clock still exist while the
    // driver stops.
    RIL_Deinit(m_context);
}

void Rig::Send(const Request& request) {
    // Of exactly its size, so that the sanitizer sees a read beyond it; and not null when it is empty.
    const std::size_t size = request.input ? request.input->size() : 0;
    const auto input = std::make_unique<BYTE[]>(size);
    if (request.input) std::ranges::copy(*request.input, input.get());
    Bytes output(16);
    DWORD returned = 0;
    RIL_IOControl(m_handle, Raw(request.code), request.input ? input.get() : nullptr, size, output.data(),
                  output.size(), &returned);
}

void Rig::Run(Milliseconds duration) {
    constexpr int kMaxCommands = 200;
    // The deadline covers the whole exchange, not each command. An empty Receive means that time
    // is up.
    const platform::Deadline end(duration);
    std::string written;
    for (int count = 0; count < kMaxCommands && !(written = m_line->Receive(end.Remaining())).empty(); ++count) {
        const auto reply = intercept ? intercept(written) : std::nullopt;
        reply ? m_line->Send(*reply) : m_modem.Receive(written);
    }
}

}  // namespace vantor::fuzz
