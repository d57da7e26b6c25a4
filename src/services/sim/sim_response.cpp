#include "services/sim/sim_response.h"

#include "core/util/sim_status.h"

namespace vantor {
namespace {

// Offsets in a file's description.
constexpr std::size_t kFileSizeOffset = 2;
constexpr std::size_t kFileIdOffset = 4;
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

bool DescribeElementaryFile(ByteView description, SimRecordStatus& status) {
    const auto layout = FileLayout::Read(description);
    if (!layout) return false;
    status.type = layout->type;
    if (layout->type == SimRecordType::Transparent) status.size = layout->size;
    if (!layout->HasRecords()) return true;

    status.params |= SimRecordStatus::kItemCount;
    status.size = layout->recordLength;
    status.itemCount = layout->RecordCount();
    return true;
}

}  // namespace

std::optional<SimResponse> SimResponse::Parse(Cursor reply, std::string_view prefix, Hex form) {
    SimResponse response;
    std::string_view hex;
    const auto readHex = [&] {
        return form == Hex::Quoted ? reply.ReadQuotedString(hex) : reply.ReadUntilChar('\r', hex);
    };
    if (!reply.MatchLineStart(prefix) || !reply.ReadDecimal(response.sw1) || !reply.MatchComma() ||
        !reply.ReadDecimal(response.sw2) || (reply.MatchComma() && !readHex()) || !reply.MatchCrLf()) {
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

std::optional<FileLayout> FileLayout::Read(ByteView description) {
    FileLayout layout;
    const auto structure = ByteAt(description, kStructureOffset);
    if (!structure || !ByteReader(description).From(kFileSizeOffset).ReadBigEndian(layout.size)) return std::nullopt;
    layout.type = ToClient(kStructures, *structure).value_or(SimRecordType::Unknown);

    const auto recordLength = ByteAt(description, kRecordLengthOffset);
    if (!recordLength && layout.HasRecords()) return std::nullopt;
    layout.recordLength = recordLength.value_or(0);
    return layout;
}

HRESULT DescribeSimFile(const SimResponse& response, Blob& result) {
    if (const HRESULT outcome = SimStatusWordsToResult(response.sw1, response.sw2); Failed(outcome)) return outcome;

    ByteReader description = ByteReader(response.data).From(kFileIdOffset);
    WORD fileId = 0;
    BYTE kind = 0;
    if (!description.ReadBigEndian(fileId) || !description.Read(kind)) return E_FAIL;

    SimRecordStatus status{.params = SimRecordStatus::kType | SimRecordStatus::kSize};
    if (!IsSimElementaryFileId(fileId)) {
        status.type = ToClient(kDirectoryKinds, kind).value_or(SimRecordType::Unknown);
    } else if (!DescribeElementaryFile(response.data, status)) {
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
