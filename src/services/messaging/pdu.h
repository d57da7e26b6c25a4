// Between message records and the hexadecimal PDUs of 3GPP TS 27.005 and TS 23.040.
#pragma once

#include "core/util/basics.h"
#include "vantor/messaging.h"

namespace vantor {

enum class MessageDirection : bool { Outgoing, Incoming };
enum class ServiceCentreField : bool { Absent, Present };

// Nothing when a field does not fit the PDU or its record, or has a value that cannot be.
std::optional<MessageRecord> ParseMessagePDU(std::string_view hex, MessageDirection direction,
                                             ServiceCentreField serviceCentre);

// How many characters the service-centre field at the start of a PDU says it takes.
std::size_t ServiceCentreFieldLength(std::string_view hex);

struct EncodedPdu {
    std::string hex;             // the service-centre field and the TPDU
    std::size_t tpduLength = 0;  // in octets
};

// E_INVALIDARG for a record that makes no sound PDU; E_FAIL for an unknown type and for a PDU too long for a command.
HRESULT EncodeMessagePDU(const MessageRecord& message, EncodedPdu& pdu);

}  // namespace vantor
