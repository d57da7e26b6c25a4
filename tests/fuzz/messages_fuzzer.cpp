// The decoders of messages and broadcast pages. What decodes and encodes again must keep its text.
// Input: a byte for the direction and the service-centre field, and the PDU.
#include <cstdlib>

#include "core/util/buffers.h"
#include "core/util/codecs.h"
#include "services/messaging/broadcast_page.h"
#include "services/messaging/message_text.h"
#include "services/messaging/pdu.h"

using namespace vantor;

namespace {

const UserData* UserDataOf(const MessageRecord& message) {
    switch (message.type) {
        case MessageType::Deliver: return &message.deliver.userData;
        case MessageType::Submit: return &message.submit.userData;
        case MessageType::StatusReport: return &message.statusReport.userData;
        default: return nullptr;
    }
}

void CheckRoundTrip(MessageRecord message, MessageDirection direction) {
    if (message.type == MessageType::Command) ++message.command.commandType;
    EncodedPdu pdu;
    if (Failed(EncodeMessagePDU(message, pdu))) return;

    const auto again = ParseMessagePDU(pdu.hex, direction, ServiceCentreField::Present);
    if (!again || again->type != message.type) std::abort();
    const UserData* before = UserDataOf(message);
    if (!before) return;
    // The last octet of packed text has spare bits, which mean nothing.
    const std::size_t compared = offsetof(UserData, text) + before->textLength * 7 / 8;
    if (std::memcmp(before, UserDataOf(*again), compared) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const BYTE* bytes, std::size_t size) {
    ByteReader data({bytes, size});
    BYTE form = 0;
    if (!data.Read(form)) return 0;
    const std::string hex = BytesToHex(data.Rest());

    if (const auto page = ParseCellBroadcastPDU(hex)) HomeScreenTextOf(page->broadcast);

    const auto direction = static_cast<MessageDirection>(form & 1);
    const auto message = ParseMessagePDU(hex, direction, static_cast<ServiceCentreField>(form >> 1 & 1));
    if (!message) return 0;
    if (message->type == MessageType::Deliver) SearchPttSmsInContent(message->deliver);
    CheckRoundTrip(*message, direction);
    return 0;
}
