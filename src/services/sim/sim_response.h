// What the SIM answers to a command: two status words and some bytes.
#pragma once

#include "core/util/buffers.h"
#include "core/util/cursor.h"
#include "vantor/sim_files.h"

namespace vantor {

struct SimResponse {
    enum class Hex { Bare, Quoted };

    // From a line "<prefix>sw1,sw2" or "<prefix>sw1,sw2,hex", with its CR LF.
    static std::optional<SimResponse> Parse(Cursor reply, std::string_view prefix, Hex form = Hex::Bare);

    // As clients get it: a RILSIMRESPONSE and the bytes.
    static std::optional<SimResponse> FromBlob(const Blob& blob);
    [[nodiscard]] Blob ToBlob() const;

    [[nodiscard]] bool EndedNormally() const { return sw1 == 0x90 && sw2 == 0x00; }

    DWORD sw1 = 0;
    DWORD sw2 = 0;
    Bytes data;
};

// What the modem would say, for when the driver answers in the SIM's place.
inline constexpr std::string_view kWrittenReply = "+CRSM: 144,0\r\n0\r";
inline constexpr std::string_view kFileNotFoundReply = "+CRSM: 148,4\r\n4\r";
inline constexpr std::string_view kWrongLengthReply = "+CRSM: 103,0\r\n4\r";

// The byte at that offset, if so many have come.
std::optional<BYTE> ByteAt(ByteView data, std::size_t offset);

// What the answer to GET RESPONSE says about an elementary file (3GPP TS 51.011 clause 9.2.1).
struct FileLayout {
    // Nothing when the description ends too early.
    static std::optional<FileLayout> Read(ByteView description);

    [[nodiscard]] bool HasRecords() const {
        return type == SimRecordType::LinearFixed || type == SimRecordType::Cyclic;
    }
    [[nodiscard]] DWORD RecordCount() const { return recordLength == 0 ? 0 : size / recordLength; }

    SimRecordType type = SimRecordType::Unknown;
    WORD size = 0;
    BYTE recordLength = 0;
};

// Turns the answer to GET RESPONSE into a SimRecordStatus.
HRESULT DescribeSimFile(const SimResponse& response, Blob& result);
// The same for a "+CRSM: " reply.
HRESULT ParseGetSimRecordStatus(Cursor reply, Blob& result);

}  // namespace vantor
