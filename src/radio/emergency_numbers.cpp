#include "radio/emergency_numbers.h"

#include "core/handler.h"
#include "core/util/buffers.h"
#include "core/util/fresh_start.h"
#include "platform/registry.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_response.h"

namespace vantor {
namespace {

using EccList = std::vector<std::string>;

constexpr std::string_view kEmergencyCallKey = R"(HKEY_LOCAL_MACHINE\Security\ECall)";
// What the dialer has room for: characters, with a terminator for each number and one for the list.
constexpr std::size_t kMaxListLength = 260;
constexpr Milliseconds kModemListTimeout = 3s;

// 3GPP TS 51.011 clause 10.3.27.
constexpr std::size_t kBytesPerNumber = 3;
constexpr unsigned kFiller = 0xF;

struct EccFile {
    bool hasRecords = false;
    DWORD reads = 0;
    DWORD readLength = 0;
};

struct ConfiguredLists {
    EccList global;
    EccList noSim;
};

Guarded<ConfiguredLists> g_configured;
Guarded<EccFile> g_eccFile;
const StartsAfresh kFreshStart(g_configured, g_eccFile);

EccList Join(EccList first, const EccList& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Part of a number would be another number, so what does not fit goes as whole numbers, from the end.
EccList CutToFit(EccList list) {
    std::size_t length = 1;
    const auto overflows = [&](const std::string& number) { return (length += number.size() + 1) > kMaxListLength; };
    list.erase(std::find_if(list.begin(), list.end(), overflows), list.end());
    return list;
}

EccList ReadEccList(std::string_view name) {
    platform::registry::CreateKey(Key::Oem);
    const auto value = platform::registry::Query(Key::Oem, name);
    const auto* numbers = value ? std::get_if<platform::registry::MultiString>(&*value) : nullptr;
    if (!numbers) return {};

    EccList list;
    for (const std::u16string& number : *numbers) {
        if (!number.empty()) list.push_back(WideToAnsi(number));
    }
    return CutToFit(std::move(list));
}

ConfiguredLists ReadEccListsFromRegistry() {
    return {.global = ReadEccList("GlobalEccList"), .noSim = ReadEccList("NoSimList")};
}

EccList AddExtraEccList(EccList list) {
    return Join(std::move(list), ReadEccList("ExtraECCList"));
}

void WriteEccList(EccList list) {
    platform::registry::MultiString numbers;
    for (const std::string& number : CutToFit(std::move(list))) numbers.push_back(AnsiToWide(number));
    platform::registry::Set(kEmergencyCallKey, "List", std::move(numbers));
}

void SendEccListToModem(const EccList& list) {
    for (const std::string& number : list) {
        if (const auto checked = CheckOutsideText(number, Field::Unquoted)) {
            QueueCmdIgnoreRsp({.text = Format("AT+ODEN=%s\r", *checked), .timeout = kModemListTimeout});
        }
    }
}

void SendExtraEccListToModem() {
    SendEccListToModem(ReadEccList("ExtraECCList"));
}

std::optional<EccFile> DescribeEccFile(ByteView description) {
    const auto layout = FileLayout::Read(description);
    if (!layout) return std::nullopt;
    if (layout->type == SimRecordType::Transparent) return EccFile{.reads = 1, .readLength = layout->size};
    if (layout->type != SimRecordType::LinearFixed) return std::nullopt;
    return EccFile{.hasRecords = true, .reads = layout->RecordCount(), .readLength = layout->recordLength};
}

// Gives S_FALSE for a reply without data.
HRESULT ParseEccFileInfo(Cursor reply) {
    const auto status = SimResponse::Parse(reply, "+CRSM: ");
    if (!status) return E_FAIL;
    if (status->data.empty()) return S_FALSE;
    if (const auto file = DescribeEccFile(status->data)) g_eccFile.Store(*file);
    return S_OK;
}

// BCD with the digits of each byte swapped, up to the first filler.
std::string DecodeEccNumber(ByteView bytes) {
    std::string number;
    for (const unsigned byte : bytes) {
        for (const unsigned digit : {byte & 0xF, byte >> 4}) {
            if (digit == kFiller) return number;
            number += HexDigitOfNibble(digit);
        }
    }
    return number;
}

// A transparent file is a row of numbers. A record starts with one, and goes on with its name and category.
EccList DecodeEccRecord(ByteReader data, const EccFile& file) {
    if (file.hasRecords) data = data.First(kBytesPerNumber);
    EccList list;
    for (; !data.AtEnd(); data = data.From(kBytesPerNumber)) {
        std::string number = DecodeEccNumber(data.First(kBytesPerNumber).Rest());
        if (!number.empty()) list.push_back(std::move(number));
    }
    return list;
}

HRESULT ParseSimEccRecord(Cursor reply, const EccFile& file, EccList& simList) {
    const auto read = SimResponse::Parse(reply, "+CRSM: ");
    if (!read) return E_FAIL;
    simList = CutToFit(Join(std::move(simList), DecodeEccRecord(ByteReader(read->data), file)));
    if (!simList.empty()) WriteEccList(AddExtraEccList(simList));
    return S_OK;
}

std::string ReadCommand(const EccFile& file, DWORD record) {
    using namespace SimInstruction;
    return file.hasRecords
               ? Format("AT+CRSM=%u,%u,%u,%u,%u\r", ReadRecord, EF::ECC, record, kAbsoluteRecordMode, file.readLength)
               : Format("AT+CRSM=%u,%u,0,0,%u\r", ReadBinary, EF::ECC, file.readLength);
}

CommandSpec EccCommand(std::string text, ReplyParser parser) {
    return {.text = std::move(text),
            .api = Api::GetPhoneLockedState,
            .options = CmdOpt::StartUpEccRead,
            .timeout = GetAPIInfo(Api::SendRestrictedSimCmd).timeout,
            .parser = std::move(parser)};
}

// False when the query has failed. One that brings no description leaves the last one in force.
bool QueryEccFile(const SimRun& run) {
    const Event answered;
    const Event failed{Event::ManualReset};
    // For other programs only: being shared by its name, it could be set on behalf of an earlier run.
    const Event announcement = Event::Named("ZYT_EVENT_ECC_LEN", Event::AutoReset);
    const auto signal = [answered, announcement] {
        announcement.Set();
        answered.Set();
    };

    CommandSpec query =
        EccCommand(Format("AT+CRSM=%u,%u\r", SimInstruction::GetResponse, EF::ECC), [signal](Cursor reply, Blob&) {
            const HRESULT outcome = ParseEccFileInfo(reply);
            if (outcome == S_OK) signal();
            return Failed(outcome) ? outcome : S_OK;
        });
    query.onEnd = [signal, failed](bool ok) {
        if (ok) return;
        failed.Set();
        signal();
    };
    const Milliseconds patience = *query.timeout;
    return run.Queue(std::move(query)) && run.Wait(answered, patience) && !failed.IsSet();
}

}  // namespace

void PublishConfiguredEccLists() {
    const ConfiguredLists lists = ReadEccListsFromRegistry();
    g_configured.Store(lists);
    WriteEccList(AddExtraEccList(lists.global));
    SendEccListToModem(lists.global);
    SendExtraEccListToModem();
}

void ReadEccListFromSim(const SimRun& run) {
    if (!QueryEccFile(run)) return;
    const EccFile file = g_eccFile.Load();
    // From here on the list is the command thread's.
    const auto simList = std::make_shared<EccList>(g_configured.Load().global);
    const auto parser = [file, simList](Cursor reply, Blob&) { return ParseSimEccRecord(reply, file, *simList); };

    for (DWORD record = 1; record <= file.reads; ++record) {
        if (!run.Queue(EccCommand(ReadCommand(file, record), parser))) return;
    }
}

// "SIM failure" is how the modem says that the SIM has no such file.
void FollowFailedEccRead(const CResponse& response) {
    if (response.GetErrorCode() != Error::SimFailure) return;
    const ConfiguredLists lists = g_configured.Load();
    WriteEccList(AddExtraEccList(Join(lists.global, lists.noSim)));
    SendEccListToModem(lists.noSim);
}

}  // namespace vantor
