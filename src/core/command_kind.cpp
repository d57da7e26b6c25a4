#include "core/command_kind.h"

#include <algorithm>

#include "core/util/codecs.h"
#include "core/util/value_map.h"

namespace vantor {
namespace {

constexpr std::string_view kDial = "D";
constexpr std::string_view kUssd = "+CUSD";
constexpr std::string_view kKeypad = "+CKPD";
constexpr std::string_view kPinEntry = "+CPIN";
constexpr std::string_view kPasswordChange = "+CPWD";
constexpr std::string_view kPhonebookSelection = "+CPBS";
constexpr std::size_t kToTheEnd = std::string_view::npos;
// The modem reads a command line to its CR, and skips an LF on the way as it skips a blank.
constexpr char kLineEnd = '\r';
constexpr std::string_view kBlanks = " \n";
constexpr std::string_view kCommandPrefix = "AT";
constexpr char kStandardPrefix = '+';

// Where a code stands among the parameters of a command, or among the fields of a service string.
struct CodeFields {
    std::string_view name;
    std::size_t first;
    std::size_t last;
};

// 3GPP TS 27.007: the PIN, PUK or PIN2 and the new one; a facility's old and new password; the password of a lock,
// not its facility, mode or classes; the PIN2 that guards the charge meters; the password of a phonebook store,
// behind its name; the lock code that resets the phone; and the modem's own unlock code, behind the lock type and
// mask.
constexpr CodeFields kCodeParameters[] = {
    {"+CPIN", 0, kToTheEnd}, {"+CPIN2", 0, kToTheEnd},
    {"+CPWD", 1, kToTheEnd}, {"+CLCK", 2, 2},
    {"+CACM", 0, 0},         {"+CAMM", 1, 1},
    {"+CPUC", 2, 2},         {"+CPBS", 1, 1},
    {"+CMAR", 0, 0},         {"@SIMLOCK", 2, kToTheEnd},
};

// The procedures of 3GPP TS 22.030 that carry a code, by service code: a change of PIN or PIN2, or an unblocking
// with the PUK, with the new code twice; a new password, behind the barring that it is for; and the barrings, whose
// first field is the password and whose second the basic service.
constexpr CodeFields kCodeServices[] = {
    {"04", 0, kToTheEnd}, {"042", 0, kToTheEnd}, {"05", 0, kToTheEnd}, {"052", 0, kToTheEnd}, {"03", 1, kToTheEnd},
    {"33", 0, 0},         {"331", 0, 0},         {"332", 0, 0},        {"35", 0, 0},          {"351", 0, 0},
    {"330", 0, 0},        {"333", 0, 0},         {"353", 0, 0},
};

// The commands that hand the card an APDU, and which parameter holds it: also on a logical channel, behind its
// session and the length (3GPP TS 27.007).
constexpr Mapping<std::string_view, std::size_t> kApduParameters[] = {{"+CSIM", 1}, {"+CGLA", 2}, {"@APDU", 0}};

constexpr std::string_view kMessageSends[] = {"+CMGS", "+CMSS", "+CMGC"};

// One command of a line as the modem reads it (ITU-T V.250 clause 5.2): a dial with its dial string, another basic
// command such as "E0", "&F" or a maker's "\Q3", or an extended command with everything up to the ';' that ends it.
// Names are read in either case, and blanks outside quotes do not count. A maker's name behind another prefix, such
// as "%C0", names a basic command when no arguments and no ';' follow it: what follows is the next command, a dial
// too.
struct AtCommand {
    std::string name;  // in upper case: "D", "E", "&F", "+CPIN"
    std::string arguments;
    std::size_t argumentsAt = 0;
    std::vector<std::string> parameters;  // of a set command, without their quotes
};

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsLetter(char c) {
    return Upper(c) >= 'A' && Upper(c) <= 'Z';
}

bool IsBlank(char c) {
    return kBlanks.find(c) != kToTheEnd;
}

bool IsNameCharacter(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

std::vector<std::string> ParametersOf(std::string_view arguments) {
    if (!arguments.starts_with('=') || arguments == "=?") return {};
    std::vector<std::string> parameters(1);
    bool quoted = false;
    for (const char c : arguments.substr(1)) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            parameters.emplace_back();
        } else {
            parameters.back() += c;
        }
    }
    return parameters;
}

std::string UpperCase(std::string_view text) {
    std::string upper;
    for (const char c : text) upper += Upper(c);
    return upper;
}

std::string WithoutBlanks(std::string_view text) {
    std::string rest;
    for (const char c : text) {
        if (!IsBlank(c)) rest += c;
    }
    return rest;
}

// A line of the text as the modem reads it: from its first "AT" to the CR. Its positions are those in the text.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_line(text.substr(0, text.find(kLineEnd))) {
        const std::size_t prefix = FindCommandPrefix(m_line);
        m_at = prefix == kToTheEnd ? m_line.size() : prefix + kCommandPrefix.size();
    }

    // Where the line ends in the text.
    [[nodiscard]] std::size_t End() const { return m_line.size(); }

    std::optional<AtCommand> Next() {
        constexpr std::string_view kBetweenCommands = "; \n";
        m_at = std::min(m_line.find_first_not_of(kBetweenCommands, m_at), m_line.size());
        if (m_at == m_line.size()) return std::nullopt;
        AtCommand command;
        const char first = m_line[m_at++];
        command.name = Upper(first);
        if (command.name == kDial) {
            ReadArguments(command);
        } else if (IsLetter(first) || IsOneOf(first, '&', '\\')) {
            if (!IsLetter(first)) ReadPrefixedName(command);
            ReadBasicArguments(command);
        } else {
            ReadExtendedCommand(command);
        }
        return command;
    }

private:
    [[nodiscard]] char Following() const {
        const std::size_t at = m_line.find_first_not_of(kBlanks, m_at);
        return at == kToTheEnd ? kLineEnd : m_line[at];
    }

    // The one character that follows the prefix of a basic command's name.
    void ReadPrefixedName(AtCommand& command) {
        if (m_at < m_line.size()) command.name += Upper(m_line[m_at++]);
    }

    // Its arguments begin with '=' or '?'. A maker's name that has neither, nor the ';' or the end of the line that
    // ends an extended command, is a basic command's such as "%C0", and the next command follows its number.
    void ReadExtendedCommand(AtCommand& command) {
        const std::size_t nameAt = m_at;
        ReadName(command);
        if (IsOneOf(Following(), '=', '?')) {
            ReadArguments(command);
        } else if (command.name.front() != kStandardPrefix && !IsOneOf(Following(), ';', kLineEnd)) {
            ReadAsBasic(command, nameAt);
        }
    }

    // Blanks do not count inside a name either.
    void ReadName(AtCommand& command) {
        for (; m_at < m_line.size() && (IsNameCharacter(m_line[m_at]) || IsBlank(m_line[m_at])); ++m_at) {
            if (!IsBlank(m_line[m_at])) command.name += Upper(m_line[m_at]);
        }
    }

    void ReadAsBasic(AtCommand& command, std::size_t nameAt) {
        command.name.resize(1);  // its prefix
        m_at = nameAt;
        ReadPrefixedName(command);
        ReadBasicArguments(command);
    }

    // A number, or a register's "=" and value.
    void ReadBasicArguments(AtCommand& command) {
        command.argumentsAt = m_at;
        const std::size_t end = std::min(m_line.find_first_not_of("0123456789=?", m_at), m_line.size());
        command.arguments = m_line.substr(m_at, end - m_at);
        m_at = end;
    }

    void ReadArguments(AtCommand& command) {
        command.argumentsAt = m_at;
        for (bool quoted = false; m_at < m_line.size() && (quoted || m_line[m_at] != ';'); ++m_at) {
            if (m_line[m_at] == '"') quoted = !quoted;
            if (quoted || !IsBlank(m_line[m_at])) command.arguments += m_line[m_at];
        }
        command.parameters = ParametersOf(command.arguments);
    }

    std::string_view m_line;
    std::size_t m_at = 0;
};

bool HoldsCode(std::span<const std::string> fields, std::string_view name, std::span<const CodeFields> table) {
    const auto row = std::ranges::find(table, name, &CodeFields::name);
    if (row == table.end()) return false;
    for (std::size_t field = row->first; field <= row->last && field < fields.size(); ++field) {
        if (!fields[field].empty()) return true;
    }
    return false;
}

// A procedure of one or two of '*' and '#', the service code, and fields of supplementary information each behind a
// '*', ended by '#' (3GPP TS 22.030).
struct ServiceString {
    std::string procedure;
    std::string service;
    std::vector<std::string> fields;
};

std::optional<ServiceString> ReadServiceString(std::string_view text) {
    const std::size_t procedure = text.find_first_not_of("*#");
    if (procedure == 0 || procedure > 2 || !text.ends_with('#')) return std::nullopt;
    ServiceString read{.procedure = std::string(text.substr(0, procedure))};
    text = text.substr(procedure, text.size() - procedure - 1);
    for (std::size_t star; (star = text.find('*')) != kToTheEnd; text.remove_prefix(star + 1)) {
        read.fields.emplace_back(text.substr(0, star));
    }
    read.fields.emplace_back(text);
    read.service = read.fields.front();
    read.fields.erase(read.fields.begin());
    return read;
}

// What the modem dials of a dial string: 3GPP TS 27.007 ignores the modifiers of ITU-T V.250 wherever they stand,
// quotes and blanks are no digits, and "I" and "G" at the end stand for the caller's identity and the closed user
// group.
std::string DialledDigits(std::string_view dialString) {
    constexpr std::string_view kIgnored = "\",TP!W@ ";
    std::string digits;
    for (const char c : dialString) {
        if (kIgnored.find(Upper(c)) == kToTheEnd) digits += c;
    }
    while (!digits.empty() && IsOneOf(Upper(digits.back()), 'I', 'G')) digits.pop_back();
    return digits;
}

// VERIFY, CHANGE REFERENCE DATA, DISABLE and ENABLE VERIFICATION, RESET RETRY COUNTER (ISO/IEC 7816-4).
bool PresentsCode(std::string_view apduHex) {
    enum : BYTE { kVerify = 0x20, kChange = 0x24, kDisable = 0x26, kEnable = 0x28, kUnblock = 0x2C };
    constexpr std::size_t kInstructionAt = 2;  // in hexadecimal digits, behind the class byte
    if (apduHex.size() < kInstructionAt + 2) return false;
    const BYTE instruction = HexPairToByte(apduHex[kInstructionAt], apduHex[kInstructionAt + 1]);
    return IsOneOf(instruction, kVerify, kChange, kDisable, kEnable, kUnblock);
}

// What a keypad types of a dial string (3GPP TS 27.007 +CKPD): the other keys send, end, clear or move. The dial
// keys are read together, and each run of them on its own, since a procedure may follow a number that was sent or
// cleared.
std::vector<ServiceString> KeyedServiceStrings(std::string_view keys) {
    constexpr std::string_view kDialKeys = "0123456789*#+";
    std::string digits;
    for (const char c : keys) {
        if (kDialKeys.find(c) != kToTheEnd) digits += c;
    }
    std::vector<ServiceString> read;
    if (auto service = ReadServiceString(digits)) read.push_back(*std::move(service));
    for (std::size_t at = 0; (at = keys.find_first_of(kDialKeys, at)) != kToTheEnd;) {
        const std::size_t end = std::min(keys.find_first_not_of(kDialKeys, at), keys.size());
        if (auto service = ReadServiceString(keys.substr(at, end - at))) read.push_back(*std::move(service));
        at = end;
    }
    return read;
}

// UCS-2 text, with every character beyond ASCII as one that no service string holds.
std::string AsciiOf(std::u16string_view text) {
    std::string ascii;
    for (const char16_t c : text) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

// The string may be plain, or hexadecimal text of its characters one to a byte, packed seven bits to a character or
// in UCS-2. Digits, '*' and '#' are the same in the GSM alphabet and in ASCII. Blanks are no part of a procedure.
std::vector<ServiceString> ReadUssdServiceStrings(std::string_view text) {
    const Bytes decoded = HexToBytes(text);
    Bytes unpacked = UnpackSeptets(decoded);
    // Seven spare bits at the end are filled with a CR, or read as a character 0 without one.
    if (!unpacked.empty() && IsOneOf(unpacked.back(), BYTE{'\r'}, BYTE{0})) unpacked.pop_back();
    const std::string ucs2 = AsciiOf(HexToUnicodeString(text));
    std::vector<ServiceString> read;
    for (const std::string_view form : {text, AsText(decoded), AsText(unpacked), std::string_view(ucs2)}) {
        if (auto service = ReadServiceString(WithoutBlanks(form))) read.push_back(*std::move(service));
    }
    return read;
}

std::vector<ServiceString> AsList(std::optional<ServiceString> service) {
    return service ? std::vector{*std::move(service)} : std::vector<ServiceString>{};
}

// The service strings that the command holds: a dialled one, a USSD string, or one typed on the keypad.
std::vector<ServiceString> ServiceStringsOf(const AtCommand& command) {
    const auto& parameters = command.parameters;
    if (command.name == kDial) return AsList(ReadServiceString(DialledDigits(command.arguments)));
    if (command.name == kUssd && parameters.size() > 1) return ReadUssdServiceStrings(parameters[1]);
    if (command.name == kKeypad && !parameters.empty()) return KeyedServiceStrings(parameters[0]);
    return {};
}

bool CarriesCode(const AtCommand& command, std::span<const ServiceString> services) {
    const auto& parameters = command.parameters;
    if (IsOneOf(std::string_view(command.name), kDial, kUssd, kKeypad)) {
        return std::ranges::any_of(services, [](const ServiceString& service) {
            return HoldsCode(service.fields, service.service, kCodeServices);
        });
    }
    if (const auto apdu = ToClient(kApduParameters, std::string_view(command.name))) {
        return *apdu < parameters.size() && PresentsCode(parameters[*apdu]);
    }
    return HoldsCode(parameters, command.name, kCodeParameters);
}

struct CodeChangeService {
    std::string_view service;
    SimCode code;
    bool unblocks;
};

constexpr CodeChangeService kCodeChanges[] = {
    {"04", SimCode::Pin, false},
    {"042", SimCode::Pin2, false},
    {"05", SimCode::Pin, true},
    {"052", SimCode::Pin2, true},
};

// 3GPP TS 22.030: registered with "**", behind the old code or the PUK, and the new code twice, which the
// modem compares.
std::optional<SimCodeChange> CodeChangeOf(const ServiceString& service) {
    const auto row = std::ranges::find(kCodeChanges, service.service, &CodeChangeService::service);
    const auto& fields = service.fields;
    if (row == std::end(kCodeChanges) || service.procedure != "**" || fields.size() != 3 || fields[1].empty() ||
        fields[1] != fields[2]) {
        return std::nullopt;
    }
    return SimCodeChange{.code = row->code, .unblocks = row->unblocks, .newCode = fields[1]};
}

// The facilities whose password is a code of the SIM's.
constexpr Mapping<std::string_view, SimCode> kSimCodeFacilities[] = {{"SC", SimCode::Pin}, {"P2", SimCode::Pin2}};

// The modem's own third parameter of an unblocking, which says which code it sets.
constexpr Mapping<std::string_view, SimCode> kUnblockedCodes[] = {{"0", SimCode::Pin}, {"1", SimCode::Pin2}};

// 3GPP TS 27.007: a facility's old and new password, and the PUK with the new code.
std::optional<SimCodeChange> CodeChangeOf(const AtCommand& command) {
    const auto& parameters = command.parameters;
    if (command.name == kPasswordChange && parameters.size() == 3 && !parameters[2].empty()) {
        const auto code = ToClient(kSimCodeFacilities, UpperCase(parameters[0]));
        if (code) return SimCodeChange{.code = *code, .newCode = parameters[2]};
    }
    if (command.name == kPinEntry && IsOneOf(parameters.size(), 2U, 3U) && !parameters[1].empty()) {
        const std::optional<SimCode> code =
            parameters.size() == 2 ? SimCode::AskedFor : ToClient(kUnblockedCodes, parameters[2]);
        if (code) return SimCodeChange{.code = *code, .unblocks = true, .newCode = parameters[1]};
    }
    return std::nullopt;
}

// A dial has the modem run a procedure and answer with its outcome. Keys typed on the keypad may run one too, but
// their OK says only that they were typed: whether the SIM took the new code is not known. A USSD string goes to the
// network as it stands (3GPP TS 27.007 clause 7.15).
std::optional<SimCodeChange> CodeChangeOf(const AtCommand& command, std::span<const ServiceString> services) {
    if (!IsOneOf(std::string_view(command.name), kDial, kKeypad)) return CodeChangeOf(command);
    for (const ServiceString& service : services) {
        auto change = CodeChangeOf(service);
        if (!change) continue;
        if (command.name == kKeypad) change->newCode.clear();
        return change;
    }
    return std::nullopt;
}

// The network would act twice on each: a call, a USSD string, a message.
bool ReachesNetwork(const AtCommand& command) {
    if (command.name == kDial) return true;
    if (command.name == kUssd) return command.parameters.size() > 1;
    return !command.parameters.empty() && std::ranges::find(kMessageSends, command.name) != std::end(kMessageSends);
}

// A text of several lines goes to the modem a line at a time, and each line is read as a command line of its own.
// The visitor gets each command with where its line starts in the text.
template <class Visitor>
void ForEachCommand(std::string_view text, Visitor&& visit) {
    for (std::size_t at = 0; at < text.size();) {
        LineReader line(text.substr(at));
        while (const auto command = line.Next()) visit(*command, at);
        at += line.End() + 1;
    }
}

}  // namespace

std::size_t FindCommandPrefix(std::string_view line) {
    for (std::size_t at = 0; at + 1 < line.size(); ++at) {
        if (Upper(line[at]) == 'A' && Upper(line[at + 1]) == 'T') return at;
    }
    return std::string_view::npos;
}

CommandKind ClassifyCommand(std::string_view text) {
    CommandKind kind;
    ForEachCommand(text, [&](const AtCommand& command, std::size_t) {
        const std::vector<ServiceString> services = ServiceStringsOf(command);
        const bool carriesCode = CarriesCode(command, services);
        kind.carriesCode = kind.carriesCode || carriesCode;
        kind.sentOnce = kind.sentOnce || carriesCode || ReachesNetwork(command);
        if (!kind.codeChange) kind.codeChange = CodeChangeOf(command, services);
    });
    return kind;
}

std::vector<std::vector<std::string>> ParametersOfEach(std::string_view text, std::string_view name) {
    std::vector<std::vector<std::string>> found;
    ForEachCommand(text, [&](const AtCommand& command, std::size_t) {
        if (command.name == name && !command.parameters.empty()) found.push_back(command.parameters);
    });
    return found;
}

std::optional<std::string> PhonebookStoreSelectedBy(std::string_view text) {
    const auto selections = ParametersOfEach(text, kPhonebookSelection);
    if (selections.empty()) return std::nullopt;
    return selections.back().front();
}

std::string_view VerbOf(std::string_view text) {
    std::size_t end = text.find('=');
    ForEachCommand(text, [&](const AtCommand& command, std::size_t lineAt) {
        if (command.name == kDial) end = std::min(end, lineAt + command.argumentsAt);
    });
    return text.substr(0, end);
}

}  // namespace vantor
