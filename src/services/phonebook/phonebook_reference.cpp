#include "services/phonebook/phonebook_reference.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "core/workers.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_response.h"

namespace vantor {

std::atomic<bool> g_fPBRRead = false;

namespace {

constexpr std::string_view kReadEvent = "ZYT_PBEF_READ_EVENT";
constexpr std::size_t kMaxFiles = 45;
constexpr DWORD kMaxRecords = 4;

constexpr BYTE kFirstTemplateTag = 0xA8;
constexpr BYTE kLastTemplateTag = 0xAA;
constexpr BYTE kPadding = 0xFF;
constexpr BYTE kAdditionalNumberTag = 0xC4;

// The modem's numbering of the files.
struct IndexRule {
    BYTE tag;
    WORD first;  // for the first record
    WORD step;   // from one record to the next; 0 for a file that all records share
};

constexpr IndexRule kIndexRules[] = {
    {0xC0, 50, 10},                 // ADN
    {0xC1, 1, 10},                  // IAP
    {0xCA, 2, 10},                  // EMAIL
    {0xC6, 3, 10},                  // GRP
    {kAdditionalNumberTag, 6, 10},  // ANR; further ones of the same record count on
    {0xC5, 51, 10},                 // PBC
    {0xC9, 52, 10},                 // UID
    {0xC3, 40, 1},                  // SNE
    {0xC8, 4, 0},                   // GAS
    {0xC7, 5, 0},                   // AAS
    {0xC2, 44, 0},                  // EXT1
    {0xCB, 45, 0},                  // CCP1
};

struct PhsmFileIndexEntry {
    WORD fileId = 0;
    WORD index = 0;
};

using FileList = std::vector<PhsmFileIndexEntry>;

struct FileTable {
    FileList files;
    DWORD recordsParsed = 0;
    DWORD read = 0;  // counts the reads, so that the late answers of one stay out of the next one's table
};

Guarded<FileTable> g_PhsmFileIndexTable;
std::atomic<DWORD> g_dwPBRRecordLength = 0;
std::atomic<DWORD> g_dwPBRRecordCount = 0;
const StartsAfresh kFreshStart(g_fPBRRead, g_PhsmFileIndexTable, g_dwPBRRecordLength, g_dwPBRRecordCount);

// Unlike the other answers of "+PHSM", these have their bytes in quotes.
std::optional<SimResponse> ReadAnswer(Cursor reply) {
    auto response = SimResponse::Parse(reply, "+PHSM: ", SimResponse::Hex::Quoted);
    if (response && !response->EndedNormally()) {
        DebugPrint("RIL_Init: Wrong status SW1: %x, SW2: %x.", response->sw1, response->sw2);
    }
    return response;
}

void NoteFileLayout(ByteView description) {
    const auto layout = FileLayout::Read(description);
    if (!layout || description.size() < kElementaryFileInfoLength) {
        DebugPrint("RIL_Init: The cbStruct size should not be less then 15! cbStruct: %u.",
                   sizeof(RILSIMRESPONSE) + description.size());
        return;
    }
    g_dwPBRRecordLength = layout->recordLength;
    g_dwPBRRecordCount = layout->RecordCount();
}

HRESULT ParseGetPBRInfo(Cursor reply, Blob& /*result*/) {
    const auto response = ReadAnswer(reply);
    if (!response) return E_FAIL;
    if (response->EndedNormally()) NoteFileLayout(response->data);
    if (const auto described = Event::OpenExisting(kReadEvent)) described->Set();
    return S_OK;
}

std::optional<WORD> IndexOfFile(BYTE tag, DWORD record, DWORD& additionalNumbers) {
    const auto* rule = std::ranges::find(kIndexRules, tag, &IndexRule::tag);
    if (rule == std::end(kIndexRules) || (rule->step == 0 && record != 0)) return std::nullopt;
    return static_cast<WORD>(rule->first + rule->step * record +
                             (tag == kAdditionalNumberTag ? additionalNumbers++ : 0));
}

bool AddFiles(ByteReader objects, DWORD record, DWORD& additionalNumbers, FileList& files) {
    while (!objects.AtEnd()) {
        BYTE tag = 0, length = 0;
        ByteView value;
        if (!objects.Read(tag) || !objects.Read(length) || !objects.ReadBytes(length, value)) return false;

        WORD fileId = 0;
        const auto index = IndexOfFile(tag, record, additionalNumbers);
        if (!index || !ByteReader(value).ReadBigEndian(fileId)) continue;
        if (files.size() == kMaxFiles) {
            DebugPrint("RIL_Init: USIM EF Table is full.");
            return false;
        }
        files.push_back({fileId, *index});
    }
    return true;
}

// Records count from 0 here. False when the record could not be taken whole; the files found until then stay.
bool ParsePBRFileTable(ByteReader templates, DWORD record, FileList& files) {
    DWORD additionalNumbers = 0;
    for (BYTE tag = 0; templates.Read(tag) && tag != kPadding;) {
        if (tag < kFirstTemplateTag || tag > kLastTemplateTag) {
            DebugPrint("RIL_Init: Get PBR file type error! %x.", tag);
            return false;
        }
        DebugPrint("RIL_Init: File type %x.", tag);
        BYTE length = 0;
        if (!templates.Read(length) || !AddFiles(templates.First(length), record, additionalNumbers, files) ||
            !templates.Skip(length)) {
            return false;
        }
    }
    return true;
}

void LogTable(FileList files) {
    files.resize(kMaxFiles);
    for (std::size_t i = 0; i < files.size(); ++i) {
        DebugPrint("RIL_Init: PBR EF Table:(%d) %d: %d.", i, files[i].index, files[i].fileId);
    }
}

HRESULT ParsePBRRecord(Cursor reply, DWORD read, DWORD record) {
    const auto response = ReadAnswer(reply);
    if (!response) return E_FAIL;
    if (!response->EndedNormally() || response->data.empty()) return S_OK;

    const auto table = g_PhsmFileIndexTable.Lock();
    const ByteReader templates = ByteReader(response->data).First(g_dwPBRRecordLength);
    if (table->read != read || !ParsePBRFileTable(templates, record, table->files)) return S_OK;
    if (++table->recordsParsed == g_dwPBRRecordCount) {
        g_fPBRRead = true;
        LogTable(table->files);
    }
    return S_OK;
}

// Gives the number of the new read.
DWORD ResetTable() {
    const auto table = g_PhsmFileIndexTable.Lock();
    table->files = {{EF::PBR, 0}};
    table->recordsParsed = 0;
    return ++table->read;
}

bool QueueRead(std::string command, ReplyParser parser) {
    return QueueCmdIgnoreRsp(
        {.text = std::move(command), .api = Api::SendRestrictedSimCmd, .parser = std::move(parser)}, kForever);
}

}  // namespace

void ReadPBRAtStart(const platform::Waitable& stop) {
    const Event described = Event::Named(kReadEvent, Event::AutoReset);
    const DWORD read = ResetTable();
    if (!QueueRead("AT+PHSM=192,0,0,0,15\r", ParseGetPBRInfo)) return;
    if (platform::WaitAny({described, stop, QuitEvent()}, GetAPIInfo(Api::SendRestrictedSimCmd).timeout) != 0U) return;

    const DWORD count = g_dwPBRRecordCount;
    if (count > kMaxRecords) return DebugPrint("RIL_Init: the PBR actual size of record: %u.", count);
    for (DWORD record = 0; record < count; ++record) {
        const auto parser = [read, record](Cursor reply, Blob&) { return ParsePBRRecord(reply, read, record); };
        if (!QueueRead(Format("AT+PHSM=178,0,%u,4,%u\r", record + 1, g_dwPBRRecordLength), parser)) return;
    }
}

std::optional<DWORD> FindPhsmFileIndex(DWORD fileId) {
    const auto table = g_PhsmFileIndexTable.Lock();
    const auto entry = std::ranges::find(table->files, static_cast<WORD>(fileId), &PhsmFileIndexEntry::fileId);
    return entry != table->files.end() ? std::optional<DWORD>{entry->index} : std::nullopt;
}

}  // namespace vantor
