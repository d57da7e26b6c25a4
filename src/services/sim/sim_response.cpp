#include "services/sim/sim_response.h"

#include "core/util/sim_status.h"

namespace vantor {
namespace {

// Offsets in a file's description.
constexpr std::size_t kFileSizeOffset = 2;
constexpr std::size_t kStructureOffset = 13;
constexpr std::size_t kRecordLengthOffset = 14;

constexpr Mapping<BYTE, SimRecordType> kDirectoryKinds[] = {{1, SimRecordType::MasterFile},
                                                            {2, SimRecordType::DedicatedFile}};

constexpr Mapping<BYTE, SimRecordType> kStructures[] = {
    {0, SimRecordType::Transparent},
    {1, SimRecordType::LinearFixed},
    {2, SimRecordType::Transparent},
    {3, SimRecordType::Cyclic},
};

bool DescribeElementaryFile(ByteView description, WORD fileSize, SimRecordStatus& status) {
    const auto structure = ByteAt(description, kStructureOffset);
    if (!structure) return false;
    status.type = ToClient(kStructures, *structure).value_or(SimRecordType::Unknown);
    if (status.type == SimRecordType::Transparent) status.size = fileSize;
    if (!IsOneOf(status.type, SimRecordType::LinearFixed, SimRecordType::Cyclic)) return true;

    const auto recordLength = ByteAt(description, kRecordLengthOffset);
    if (!recordLength) return false;
    status.params |= SimRecordStatus::kItemCount;
    status.size = *recordLength;
    status.itemCount = *recordLength == 0 ? 0 : fileSize / *recordLength;
    return true;
}

}  // namespace

std::optional<SimResponse> SimResponse::Parse(Cursor reply, std::string_view prefix) {
    SimResponse response;
    std::string_view hex;
    if (!reply.MatchLineStart(prefix) || !reply.ReadDecimal(response.sw1) || !reply.MatchComma() ||
        !reply.ReadDecimal(response.sw2) || (reply.MatchComma() && !reply.ReadUntilChar('\r', hex)) ||
        !reply.MatchCrLf()) {
        return std::nullopt;
    }
    response.data = HexToBytes(hex);
    return response;
}

std::optional<SimResponse> SimResponse::FromBlob(const Blob& blob) {
    ByteReader reader(blob.View());
    RILSIMRESPONSE head;
    if (!reader.Read(head)) return std::nullopt;
    return SimResponse{head.sw1, head.sw2, Bytes(reader.Rest().begin(), reader.Rest().end())};
}

Blob SimResponse::ToBlob() const {
    using Head = RILSIMRESPONSE;
    const Head head{.cbSize = static_cast<DWORD>(sizeof(Head) + data.size()),
                    .params = Head::kSw1 | Head::kSw2 | (data.empty() ? 0 : Head::kResponse),
                    .sw1 = sw1,
                    .sw2 = sw2};
    return Blob::Of(head).AppendArray(data);
}

std::optional<BYTE> ByteAt(ByteView data, std::size_t offset) {
    return offset < data.size() ? std::optional{data[offset]} : std::nullopt;
}

HRESULT DescribeSimFile(const SimResponse& response, Blob& result) {
    if (const HRESULT outcome = SimStatusWordsToResult(response.sw1, response.sw2); Failed(outcome)) return outcome;

    ByteReader description = ByteReader(response.data).From(kFileSizeOffset);
    WORD fileSize = 0, fileId = 0;
    BYTE kind = 0;
    if (!description.ReadBigEndian(fileSize) || !description.ReadBigEndian(fileId) || !description.Read(kind)) {
        return E_FAIL;
    }

    SimRecordStatus status{.params = SimRecordStatus::kType | SimRecordStatus::kSize};
    if (!IsSimElementaryFileId(fileId)) {
        status.type = ToClient(kDirectoryKinds, kind).value_or(SimRecordType::Unknown);
    } else if (!DescribeElementaryFile(response.data, fileSize, status)) {
        return E_FAIL;
    }
    result = Blob::Of(status);
    return S_OK;
}

HRESULT ParseGetSimRecordStatus(Cursor reply, Blob& result) {
    const auto response = SimResponse::Parse(reply, "+CRSM: ");
    return response ? DescribeSimFile(*response, result) : E_FAIL;
}

}  // namespace vantor
