#include "services/messaging/special_messages.h"

#include "core/port_log.h"
#include "core/switches.h"
#include "core/util/debug_log.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"
#include "platform/library.h"
#include "platform/power.h"
#include "platform/push_router.h"
#include "radio/power/unattended.h"
#include "radio/reports.h"
#include "services/messaging/message_text.h"
#include "services/messaging/user_data.h"
#include "services/sim/subscriber.h"

namespace vantor {
namespace {

// Belongs to the response thread.
std::function<platform::SubmitPush> g_pushRouter;
const StartsAfresh kFreshStart(g_pushRouter);

HRESULT PushRouter_SubmitPush(const platform::PushMessage& push) {
    if (!g_pushRouter) {
        const auto library = platform::Library::Load(platform::kPushRouterLibrary);
        if (library) g_pushRouter = library->Find<platform::SubmitPush>(platform::kPushRouterInterface);
    }
    return g_pushRouter ? g_pushRouter(push) : E_UNEXPECTED;
}

// One operator's e-mail notification, which is known by fixed places in the whole PDU, from its service-centre field.
struct EmailNotificationPdu {
    BYTE serviceCentre[9];
    BYTE firstOctet;
    BYTE skipped[21];
    BYTE body[69];

    [[nodiscard]] bool Matches() const {
        constexpr BYTE kHasHeader = 0x40;
        constexpr BYTE kPortElement = 0x05;
        constexpr BYTE kWspHeaders[] = {0x03, 0x02, 0x03, 0x0A, 0xAF, 0x89};
        return (firstOctet & kHasHeader) && body[1] == kPortElement &&
               std::ranges::equal(std::span(body).subspan<10, std::size(kWspHeaders)>(), kWspHeaders);
    }
};

void ForwardEmailNotification(const DeliverFields& message, const PduLine& line) {
    constexpr std::u16string_view kHeaders =
        u"Content-Type: application/vnd.wap.emn+wbxml\r\nX-Wap-Application-Id: x-wap-application:emn.ua\r\n\r\n";
    EmailNotificationPdu pdu{};
    if (!line.centreText.empty() || !ByteReader(line.octets).Read(pdu) || !pdu.Matches()) return;
    DebugPrint("ParseMessage: PushRouter_SubmitPush().");
    PushRouter_SubmitPush({kHeaders, pdu.body, FieldText(message.originator.address).value_or(u"")});
}

void DivertVoiceMailIndication(CResponse& report, const DeliverFields& message) {
    if (message.protocolId != ProtocolId::ReplaceType6 || !IsPelmarcVoiceMail(message)) return;
    report.SetReport(Notify::VoiceMailIndication);
    DebugPrint("ParseMessage: PelmarcVMI.");
    PortLogPrintf("<RIL_VMI>PelmarcVMI\r\n");
}

// The service needs the device to stay up, but not its screen.
void NotePushToTalk(const DeliverFields& message) {
    if (!SearchPttSmsInContent(message)) return;
    DebugPrint("ParseMessage: <RIL_PTT>Got PTT SMS.");
    if (!IsSystemPowerOn()) {
        DebugPrint("ParseMessage: <RIL_PTT>reset timer.");
        platform::ResetIdleTimer();
    }
    PortLogPrintf("<RIL_PTT>Got PTT SMS!!!!\r\n");
    g_fWakeDevice = false;
}

// A phone without the second line must not show that line's voice mail. The originator is CPHS's code for it.
void HideSecondLineVoiceMail(CResponse& report, const AddressRecord& originator) {
    constexpr std::u16string_view kLine2Indication = u"_£";
    if (!g_switches.DisableALSSupport || !ImsiStartsWith("23433") ||
        !HasAll(originator.params, AddressRecord::kType | AddressRecord::kAddress) ||
        originator.type != AddressType::Alphanumeric ||
        !FieldText(originator.address).value_or(u"").starts_with(kLine2Indication)) {
        return;
    }
    report.suppressed = true;
    DebugPrint("ParseCallWaitingInfo: QEP Line2 VMI.");
}

// An OMA DM notification wakes the device only when it wants the user.
void KeepQuietForDeviceManagement(const UserData& data) {
    constexpr BYTE kWapPushPorts[] = {0x05, 0x04, 0x0B, 0x84, 0xC0, 0x02};
    constexpr std::size_t kUiModeOctet = 23;
    constexpr BYTE kUserInteraction = 0x20;
    if (!g_switches.EnableTavroWapPush || !std::ranges::equal(HeaderOf(data), kWapPushPorts)) return;

    DebugPrint("ParseCallWaitingInfo: OMA DM WAP Push");
    if (data.textLength > kUiModeOctet + 1 && (data.text[kUiModeOctet] & kUserInteraction)) {
        DebugPrint("ParseMessage: OMA DM WAP Push - UI mode");
    } else {
        g_fWakeDevice = false;
    }
}

}  // namespace

void RouteDeliveredMessage(CResponse& report, const MessageRecord& message, const PduLine& pdu) {
    ForwardEmailNotification(message.deliver, pdu);
    BroadcastNotification(Notify::MessageCopy, message);
    DivertVoiceMailIndication(report, message.deliver);
    NotePushToTalk(message.deliver);
    HideSecondLineVoiceMail(report, message.deliver.originator);
    KeepQuietForDeviceManagement(message.deliver.userData);
}

}  // namespace vantor
