// Between message records and the hexadecimal PDUs of 3GPP TS 27.005 and TS 23.040.
#pragma once

#include "core/util/basics.h"
#include "vantor/messaging.h"

namespace vantor {

enum class MessageDirection : bool { Outgoing, Incoming };
enum class ServiceCentreField : bool { Absent, Present };

// A PDU line whose digits have been checked, read once for all who look at it. Some modems give the service centre's
// number as text ahead of the hex.
struct PduLine {
    std::string_view centreText;  // '+' and its digits, or empty
    Bytes octets;                 // of what follows it
};

// Nothing when a character is no hex digit, or the digits do not pair up.
std::optional<PduLine> ReadPduLine(std::string_view hex);

// How many characters of the line the service-centre field at its start says it takes.
std::size_t ServiceCentreFieldLength(const PduLine& line);

// Nothing when a field does not fit the PDU or its record, or has a value that cannot be.
std::optional<MessageRecord> ParseMessagePDU(const PduLine& line, MessageDirection direction,
                                             ServiceCentreField serviceCentre);
std::optional<MessageRecord> ParseMessagePDU(std::string_view hex, MessageDirection direction,
                                             ServiceCentreField serviceCentre);

struct EncodedPdu {
    std::string hex;             // the service-centre field and the TPDU
    std::size_t tpduLength = 0;  // in octets
};

// E_INVALIDARG for a record that makes no sound PDU; E_FAIL for an unknown type and for a PDU too long for a command.
HRESULT EncodeMessagePDU(const MessageRecord& message, EncodedPdu& pdu);

}  // namespace vantor
