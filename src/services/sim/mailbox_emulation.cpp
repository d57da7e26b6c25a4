#include "services/sim/mailbox_emulation.h"

#include <algorithm>

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "services/sim/dialling_number.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_response.h"

namespace vantor {
namespace {

constexpr std::string_view kNumberValue = "VoiceMailNumber";
constexpr std::size_t kNumberCapacity = 31;
constexpr std::string_view kMailboxName = "VOICE MAIL";

// These belong to the command thread.
bool g_fSimHasCphsMailbox = true;
bool g_fSimHasMbdn = true;
const StartsAfresh kFreshStart(g_fSimHasCphsMailbox, g_fSimHasMbdn);

struct MailboxFile {
    DWORD id;
    DWORD recordLength;
    bool& onSim;
    std::string_view description;  // as a SIM would give it
    std::string_view generation;   // this and the next are for the log
    std::string_view secondRead;
};

constexpr MailboxFile kFiles[] = {
    {EF::Mailbox, 24, g_fSimHasCphsMailbox, "+CRSM: 144,0,000000306F17040011F44401020118\r\n", "2G",
     "AT+CRSM=178,28439,2,4,24"},
    {EF::MBDN, 26, g_fSimHasMbdn, "+CRSM: 144,0,000000686FC7040011F0AA0402011A\r\n", "3G",
     "AT+CRSM=178,28615,2,4,24\r"},
};

// A number that the record cannot hold leaves it as it is.
void FillVoiceMailRecord(std::span<BYTE> record, std::string_view text) {
    const bool international = text.starts_with('+');
    DiallingNumber number{international ? DiallingNumber::kInternationalType : DiallingNumber::kUnknownType,
                          std::string(text.substr(international ? 1 : 0))};
    std::ranges::replace(number.digits, '*', 'A');
    std::ranges::replace(number.digits, '#', 'B');
    if (const auto bytes = number.Encode()) std::ranges::copy(*bytes, record.last(DiallingNumber::kSize).begin());
}

std::string BuildVoiceMailRecordRsp(DWORD recordLength) {
    Bytes record(kMailboxName.begin(), kMailboxName.end());
    record.resize(recordLength, kErasedByte);
    if (const auto number = GetRegistryString(Key::Driver, kNumberValue, kNumberCapacity)) {
        FillVoiceMailRecord(record, WideToLatin1(*number));
    }
    return "+CRSM: 144,0," + BytesToHex(record);
}

bool SaveVoiceMailNumberFromRecord(ByteView record) {
    if (record.size() < DiallingNumber::kSize) return false;
    auto [type, text] = DiallingNumber::Decode(record.last(DiallingNumber::kSize));
    std::ranges::replace(text, 'A', '*');
    std::ranges::replace(text, 'B', '#');
    if (!text.empty() && type >> 4 != DiallingNumber::kUnknownType >> 4) text.insert(0, 1, '+');
    SetRegistryString(Key::Driver, kNumberValue, AnsiToWide(text));
    return true;
}

std::string LoggedAsFake(std::string reply) {
    DebugPrint("CommandThread: Fake %S.", reply);
    return reply;
}

FakeReply EmulateFile(const MailboxFile& file, std::string_view text) {
    const auto recordCommand = [&](DWORD instruction, DWORD record) {
        return Format("AT+CRSM=%u,%u,%u,%u,%u", instruction, file.id, record, kAbsoluteRecordMode, file.recordLength);
    };
    if (const std::string read = recordCommand(SimInstruction::ReadRecord, 1); text.starts_with(read)) {
        DebugPrint("CommandThread: Send %s\r to read %s MBDN#1.", read, file.generation);
        return LoggedAsFake(BuildVoiceMailRecordRsp(file.recordLength) + "\r\n0\r");
    }
    if (text.starts_with(recordCommand(SimInstruction::ReadRecord, 2))) {
        DebugPrint("CommandThread: Send %s to read %s MBDN#2.", file.secondRead, file.generation);
        return LoggedAsFake(std::string(kFileNotFoundReply));
    }

    Cursor write(text);
    std::string_view hex;
    if (!write.MatchPrefix(recordCommand(SimInstruction::UpdateRecord, 1)) || !write.MatchComma() ||
        !write.ReadUntilChar('\r', hex)) {
        return std::nullopt;
    }
    DebugPrint("CommandThread: Send %S\r to write %s MBDN#1.", text, file.generation);
    return LoggedAsFake(
        std::string(SaveVoiceMailNumberFromRecord(HexToBytes(hex)) ? kWrittenReply : kWrongLengthReply));
}

}  // namespace

void SupplyMissingMailboxFile(const CCommand& command, CResponse& response) {
    if (!g_switches.EnableGetVmailFromRegistry || command.api != Api::GetSimRecordStatus ||
        !response.Is(Result::Error)) {
        return;
    }
    for (const MailboxFile& file : kFiles) {
        if (!command.text.starts_with(Format("AT+CRSM=192,%u,0,0,15", file.id))) continue;
        file.onSim = false;
        if (!Failed(ParseGetSimRecordStatus(Cursor(file.description), response.blob))) response.SetResult(Result::Ok);
    }
}

FakeReply EmulateMailbox(const CCommand& command) {
    if (!g_switches.EnableGetVmailFromRegistry || command.api != Api::SendRestrictedSimCmd) return std::nullopt;
    for (const MailboxFile& file : kFiles) {
        if (file.onSim) continue;
        if (FakeReply reply = EmulateFile(file, command.text)) return reply;
    }
    return std::nullopt;
}

}  // namespace vantor
