// The host's commands.
#include "core/util/buffers.h"
#include "core/util/format.h"
#include "core/util/strings.h"
#include "host/describe.h"
#include "host/names.h"
#include "host/shell.h"
#include "vantor/operators.h"
#include "vantor/phonebook.h"
#include "vantor/security.h"

namespace vantor::host {
namespace {

constexpr DWORD kDataContext = 1;

// Makes the request and prints its name and OK.
void Do(Shell& shell, Ioctl code, const auto&... fields) {
    Blob input;
    (input.Append(fields), ...);
    shell.Request(code, sizeof...(fields) > 0 ? std::optional{input} : std::nullopt);
    shell.Print(Format("  %s: OK", NameOf(code)));
}

// Prints the request's name and each record of its result.
template <class Record>
void Show(Shell& shell, Ioctl code, const std::optional<Blob>& input, const auto& describe) {
    const Blob result = shell.Request(code, input);
    if (result.IsEmpty()) shell.Print(Format("  %s: none", NameOf(code)));
    ByteReader records(result.View());
    for (Record record; records.Read(record);) shell.Print(Format("  %s: %s", NameOf(code), describe(record)));
}

template <class Record>
void Show(Shell& shell, Ioctl code) {
    Show<Record>(shell, code, std::nullopt, [](const Record& record) { return Describe(record); });
}

void Fill(std::span<char> field, std::string_view text) {
    if (text.size() >= field.size()) throw Failure("that is too long");
    SafeCopyA(field, text);
}

void EnterPin(Shell& shell, Arguments& arguments) {
    Password code;
    OptionalPassword newPin;
    Fill(code.text, arguments.Word("the PIN"));
    newPin.present = !arguments.AtEnd();
    if (newPin.present) Fill(newPin.password.text, arguments.Word("the new PIN"));
    Do(shell, Ioctl::UnlockPhone, code, newPin);
}

void ShowPhonebook(Shell& shell, Arguments&) {
    const DWORD last = shell.Request(Ioctl::GetPhonebookOptions).As<PhonebookOptionsRecord>().value().total;
    Show<PhonebookEntryRecord>(
        shell, Ioctl::ReadPhonebookEntries, Blob::Of(DWORD{1}).Append(last),
        [](const auto& entry) { return Format("%u %s %s", entry.index, entry.text, Describe(entry.address)); });
}

std::string DescribeOperator(const OperatorNamesRecord& names) {
    return Format("%s (%s)", names.longName, names.numeric);
}

void ShowOperator(Shell& shell, Arguments&) {
    Show<OperatorNamesRecord>(shell, Ioctl::GetCurrentOperator, Blob::Of(OperatorFormat::Numeric), DescribeOperator);
}

void ShowNetworks(Shell& shell, Arguments&) {
    Show<OperatorInfoRecord>(shell, Ioctl::GetOperatorList, std::nullopt,
                             [](const auto& entry) { return DescribeOperator(entry.names); });
}

void Dial(Shell& shell, Arguments& arguments) {
    DialRequest request{.type = CallType::Voice};
    Fill(request.number, arguments.Rest("the number"));
    Do(shell, Ioctl::Dial, request);
}

void SendUssd(Shell& shell, Arguments& arguments) {
    shell.Request(Ioctl::SendSupServiceData, Blob::OfArray(AnsiToWide(arguments.Rest("the text"))).Append(u'\0'));
    shell.Print("  SendSupServiceData: OK");
}

// In the default alphabet if that has every character, else in UCS-2.
void SetText(SubmitFields& submit, const std::u16string& text) {
    const bool plain = DecodeToUnicode(Encoding::GsmUnpacked, *EncodeFromUnicode(Encoding::GsmUnpacked, text)) == text;
    const Bytes bytes = HexToBytes(*EncodeFromUnicode(plain ? Encoding::GsmPackedHex : Encoding::Ucs2Hex, text));
    if (text.size() > (plain ? 160 : 70)) throw Failure("the text does not fit one message");
    std::ranges::copy(bytes, submit.userData.text);
    submit.userData.textLength = text.size();
    submit.coding = {.cbSize = sizeof submit.coding,
                     .params = DataCodingRecord::kType | DataCodingRecord::kFlags | DataCodingRecord::kAlphabet,
                     .type = CodingGroup::General,
                     .alphabet = plain ? Alphabet::Default : Alphabet::Ucs2};
}

void SendMessage(Shell& shell, Arguments& arguments) {
    using Record = MessageRecord;
    Record message;
    message.type = MessageType::Submit;
    message.params = Record::kType | Record::kFlags | Record::kDestination | Record::kProtocolId | Record::kCoding |
                     Record::kValidityFormat | Record::kTextLength | Record::kText;
    message.submit = {.protocolId = ProtocolId::Plain};

    const std::string_view number = arguments.Word("the number");
    const bool international = number.starts_with('+');
    AddressRecord& destination = message.submit.destination;
    destination = {.cbSize = sizeof destination,
                   .params = AddressRecord::kType | AddressRecord::kPlan | AddressRecord::kAddress,
                   .type = international ? AddressType::International : AddressType::Unknown,
                   .plan = NumberingPlan::Telephony};
    SafeCopyW(destination.address, AnsiToWide(number.substr(international ? 1 : 0)));
    SetText(message.submit, AnsiToWide(arguments.Rest("the text")));
    Do(shell, Ioctl::SendMsg, message, DWORD{0});
}

void ReadMessage(Shell& shell, Arguments& arguments) {
    Show<MessageInSimRecord>(shell, Ioctl::ReadMsg, Blob::Of(arguments.Number("the index")),
                             [](const auto& stored) { return Describe(stored.message); });
}

void StartData(Shell& shell, Arguments&) {
    constexpr DWORD kSize = 4 * sizeof(DWORD);
    constexpr DWORD kNoParams = 0;
    constexpr DWORD kOneContext = 1;
    Do(shell, Ioctl::EnterGPRSDataMode, kSize, kNoParams, kOneContext, kDataContext);
}

// The codes whose output is not a request id.
bool IsServedAtOnce(Ioctl code) {
    using enum Ioctl;
    return IsOneOf(code, GetPortStatistics, GetDriverVersion, GetLastExtendedError, GetSerialPortName,
                   GetAuxSerialPortName, GetServingNetwork);
}

Ioctl ReadCode(Arguments& arguments) {
    Arguments ahead = arguments;
    const auto named = IoctlNamed(ahead.Word("the code"));
    if (named) arguments = ahead;
    return named ? *named : Ioctl{arguments.Number("the code")};
}

void AnyRequest(Shell& shell, Arguments& arguments) {
    constexpr std::size_t kOutputSize = 520;
    const Ioctl code = ReadCode(arguments);
    std::string hex;
    while (!arguments.AtEnd()) hex += arguments.Word("the input");
    if (hex.size() % 2 != 0 || hex.find_first_not_of(kHexDigits) != hex.npos)
        throw Failure("the input must be pairs of hex digits");

    const auto input = hex.empty() ? std::nullopt : std::optional{Blob::OfArray(HexToBytes(hex))};
    const Blob result =
        IsServedAtOnce(code) ? shell.Driver().Control(code, input, kOutputSize) : shell.Request(code, input);
    shell.Print(Format("  %s: OK %s", NameOf(code), DescribeWords(result)));
}

void Try(Shell& shell, Arguments& arguments) {
    const std::string_view command = arguments.Rest("the command");
    try {
        shell.Execute(command);
    } catch (const Failure& failure) {
        shell.Print(Format("  %s", failure.what()));
    }
}

void Require(bool done, const char* why) {
    if (!done) throw Failure(why);
}

void SimulateCall(Shell& shell, Arguments& arguments) {
    Require(shell.Radio().Modem()->IncomingCall(arguments.Word("the number")), "the phone is busy or not registered");
}

void SimulateMessage(Shell& shell, Arguments& arguments) {
    const std::string_view sender = arguments.Word("the sender");
    Require(sender.find_first_not_of(kDecimalDigits, sender.starts_with('+') ? 1 : 0) == sender.npos,
            "the sender must be a number");
    Require(shell.Radio().Modem()->IncomingMessage(sender, AnsiToWide(arguments.Rest("the text"))),
            "the phone is not registered");
}

void Help(Shell& shell, Arguments&) {
    constexpr std::size_t kColumn = 26;
    for (const Command& command : kCommands) {
        std::string usage = Format("  %s %s", command.name, command.arguments);
        usage.resize(kColumn, ' ');
        shell.Print(usage + std::string(command.help));
    }
}

constexpr Command kRows[] = {
    {"radio on", "", "switch the radio on",
     [](Shell& shell, Arguments&) { Do(shell, Ioctl::SetEquipmentState, EquipmentState::Full); }},
    {"radio off", "", "switch it off",
     [](Shell& shell, Arguments&) { Do(shell, Ioctl::SetEquipmentState, EquipmentState::Minimum); }},
    {"pin", "PIN | PUK NEW", "unlock the SIM (the simulated one: 1234, PUK 12345678)", EnterPin},
    {"phonebook", "", "list the SIM's phonebook", ShowPhonebook},
    {"signal", "", "show the signal's strength",
     [](Shell& shell, Arguments&) { Show<SignalQualityRecord>(shell, Ioctl::GetSignalQuality); }},
    {"operator", "", "show the serving network", ShowOperator},
    {"networks", "", "search for networks", ShowNetworks},
    {"dial", "NUMBER", "place a call", Dial},
    {"answer", "", "answer the call that is ringing", [](Shell& shell, Arguments&) { Do(shell, Ioctl::Answer); }},
    {"hangup", "", "end the call", [](Shell& shell, Arguments&) { Do(shell, Ioctl::Hangup); }},
    {"calls", "", "list the calls", [](Shell& shell, Arguments&) { Show<CallInfoRecord>(shell, Ioctl::GetCallList); }},
    {"ussd", "TEXT", "send a service code, such as *100#", SendUssd},
    {"sms send", "NUMBER TEXT", "send a message", SendMessage},
    {"sms read", "INDEX", "read a stored message", ReadMessage},
    {"sms delete", "INDEX", "delete one",
     [](Shell& shell, Arguments& arguments) { Do(shell, Ioctl::DeleteMsg, arguments.Number("the index")); }},
    {"data up", "", "bring packet context 1 up", StartData},
    {"data down", "", "take it down",
     [](Shell& shell, Arguments&) { Do(shell, Ioctl::SetGPRSContextActivated, kDataContext, FALSE); }},
    {"ioctl", "CODE [HEX]", "make any request, by number or name, with these input bytes", AnyRequest},
    {"await", "TEXT", "wait for a notification that shows this text",
     [](Shell& shell, Arguments& arguments) { shell.Await(arguments.Rest("the text")); }},
    {"try", "COMMAND", "go on with a script even if the command fails", Try},
    {"sim call", "NUMBER", "simulator: somebody calls", SimulateCall},
    {"sim hangup", "", "simulator: the other side hangs up",
     [](Shell& shell, Arguments&) { Require(shell.Radio().Modem()->RemoteHangup(), "there is no call"); }},
    {"sim sms", "NUMBER TEXT", "simulator: a message arrives", SimulateMessage},
    {"sim signal", "RSSI", "simulator: the signal changes (0 to 31)",
     [](Shell& shell, Arguments& arguments) { shell.Radio().Modem()->SetSignal(arguments.Number("the rssi")); }},
    {"sim hang", "", "simulator: the modem stops answering",
     [](Shell& shell, Arguments&) { shell.Radio().Modem()->Hang(); }},
    {"sim restart", "", "simulator: the modem restarts",
     [](Shell& shell, Arguments&) { shell.Radio().Modem()->Restart(); }},
    {"help", "", "show this; 'quit' or Ctrl-D ends", Help},
};

}  // namespace

constinit const std::span<const Command> kCommands = kRows;

}  // namespace vantor::host
