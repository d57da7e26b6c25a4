// The fields that the types of TPDU have in common (3GPP TS 23.040 clause 9.2.3), each in both directions.
#pragma once

#include "core/util/buffers.h"
#include "vantor/messaging.h"

namespace vantor {

// Collects the octets of a PDU. It keeps the first refusal, so that an encoder can simply list its fields.
class PduWriter {
public:
    // A value that does not fit is refused, never cut.
    void Put(std::size_t octet) {
        Require(octet <= 0xFF);
        m_octets.push_back(static_cast<BYTE>(octet));
    }
    void PutBytes(ByteView octets) { m_octets.insert(m_octets.end(), octets.begin(), octets.end()); }

    bool Require(bool condition, HRESULT error = E_INVALIDARG) {
        if (!condition && !Failed(m_status)) m_status = error;
        return condition;
    }

    [[nodiscard]] HRESULT Status() const { return m_status; }
    [[nodiscard]] ByteView Octets() const { return m_octets; }

private:
    Bytes m_octets;
    HRESULT m_status = S_OK;
};

// The first octet.

inline constexpr BYTE kTypeIndicatorMask = 0x03;
enum TypeIndicator : BYTE { kDeliverIndicator, kSubmitIndicator, kReportOrCommandIndicator };

DWORD DecodeMessageFlags(MessageType type, BYTE firstOctet);
BYTE EncodeMessageFlags(MessageType type, DWORD flags);

inline constexpr int kValidityFormatShift = 3;
inline constexpr ValidityFormat kValidityFormats[] = {ValidityFormat::None, ValidityFormat::Enhanced,
                                                      ValidityFormat::Relative, ValidityFormat::Absolute};

// TP-PI: what follows the status in a status report.
namespace ReportParameter {
inline constexpr BYTE Protocol = 0x01;
inline constexpr BYTE Coding = 0x02;
inline constexpr BYTE Data = 0x04;
}  // namespace ReportParameter

// An indicator octet with bit 7 set has another behind it, as TP-PI and the enhanced validity's functionality
// indicator do. Only the first one's bits are in use; this reads past the others, up to the end of the octets at most.
void SkipIndicatorExtensions(ByteReader& pdu, BYTE first);

// TP-CT has these many values.
inline constexpr DWORD kCommandTypeCount = 4;

// A decoder fills a field of a zeroed record. It fails when the octets are not all there.

// The service centre's address counts its length in octets, any other in semi-octets.
enum class AddressForm : bool { Party, ServiceCentre };

[[nodiscard]] bool DecodeAddressField(ByteReader& pdu, AddressForm form, AddressRecord& address);
void EncodeAddressField(PduWriter& pdu, AddressForm form, const AddressRecord& address);

[[nodiscard]] bool DecodeProtocolId(ByteReader& pdu, ProtocolId& protocolId);
void EncodeProtocolId(PduWriter& pdu, ProtocolId protocolId);

[[nodiscard]] bool DecodeMessageStatus(ByteReader& pdu, DeliveryStatus& status);
void EncodeMessageStatus(PduWriter& pdu, DeliveryStatus status);

}  // namespace vantor
