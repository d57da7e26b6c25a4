#include "core/command_kind.h"

#include <algorithm>

#include "core/util/codecs.h"
#include "core/util/value_map.h"

namespace vantor {
namespace {

constexpr std::string_view kDial = "D";
constexpr std::string_view kUssd = "+CUSD";
constexpr std::size_t kToTheEnd = std::string_view::npos;
constexpr std::string_view kLineEnds = "\r\n";

// Where a code stands among the parameters of a command, or among the fields of a service string.
struct CodeFields {
    std::string_view name;
    std::size_t first;
    std::size_t last;
};

// 3GPP TS 27.007: the PIN, PUK or PIN2 and the new one; a facility's old and new password; the password of a lock,
// not its facility, mode or classes; the PIN2 that guards the charge meters; and the modem's own unlock code, behind
// the lock type and mask.
constexpr CodeFields kCodeParameters[] = {
    {"+CPIN", 0, kToTheEnd}, {"+CPIN2", 0, kToTheEnd}, {"+CPWD", 1, kToTheEnd}, {"+CLCK", 2, 2},
    {"+CACM", 0, 0},         {"+CAMM", 1, 1},          {"+CPUC", 2, 2},         {"@SIMLOCK", 2, kToTheEnd},
};

// The procedures of 3GPP TS 22.030 that carry a code, by service code: a change of PIN or PIN2, or an unblocking
// with the PUK, with the new code twice; a new password, behind the barring that it is for; and the barrings, whose
// first field is the password and whose second the basic service.
constexpr CodeFields kCodeServices[] = {
    {"04", 0, kToTheEnd}, {"042", 0, kToTheEnd}, {"05", 0, kToTheEnd}, {"052", 0, kToTheEnd}, {"03", 1, kToTheEnd},
    {"33", 0, 0},         {"331", 0, 0},         {"332", 0, 0},        {"35", 0, 0},          {"351", 0, 0},
    {"330", 0, 0},        {"333", 0, 0},         {"353", 0, 0},
};

// The commands that hand the card an APDU, and which parameter holds it.
constexpr Mapping<std::string_view, std::size_t> kApduParameters[] = {{"+CSIM", 1}, {"@APDU", 0}};

constexpr std::string_view kMessageSends[] = {"+CMGS", "+CMSS", "+CMGC"};

// One command of a line as the modem reads it (ITU-T V.250 clause 5.2): a dial with its dial string, another basic
// command such as "E0" or "&F", or an extended command with everything up to the ';' that ends it. Names are read in
// either case, and blanks outside quotes do not count.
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

// The first line of the text that is not empty. Its positions are those in the text.
class LineReader {
public:
    explicit LineReader(std::string_view text) {
        const std::size_t start = std::min(text.find_first_not_of(" \r\n"), text.size());
        m_line = text.substr(0, text.find_first_of(kLineEnds, start));
        const bool isCommandLine =
            m_line.size() >= start + 2 && Upper(m_line[start]) == 'A' && Upper(m_line[start + 1]) == 'T';
        m_at = isCommandLine ? start + 2 : m_line.size();
    }

    // Where the line ends in the text.
    [[nodiscard]] std::size_t End() const { return m_line.size(); }

    std::optional<AtCommand> Next() {
        m_at = std::min(m_line.find_first_not_of("; ", m_at), m_line.size());
        if (m_at == m_line.size()) return std::nullopt;
        AtCommand command;
        const char first = m_line[m_at++];
        command.name = Upper(first);
        if (command.name != kDial && (IsLetter(first) || first == '&')) {
            if (first == '&' && m_at < m_line.size()) command.name += Upper(m_line[m_at++]);
            ReadBasicArguments(command);
            return command;
        }
        while (command.name != kDial && m_at < m_line.size() && IsNameCharacter(m_line[m_at])) {
            command.name += Upper(m_line[m_at++]);
        }
        ReadArguments(command);
        return command;
    }

private:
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
            if (quoted || m_line[m_at] != ' ') command.arguments += m_line[m_at];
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

// A procedure of one or two of '*' and '#', the service code, fields of supplementary information each behind a '*',
// and '#' (3GPP TS 22.030). A dial may have its own modifiers around it (ITU-T V.250 clause 6.3.1).
bool IsCodeServiceString(std::string_view text) {
    while (!text.empty() && IsOneOf(Upper(text.front()), 'T', 'P')) text.remove_prefix(1);
    while (!text.empty() && IsOneOf(Upper(text.back()), 'I', 'G')) text.remove_suffix(1);
    const std::size_t procedure = text.find_first_not_of("*#");
    if (procedure == 0 || procedure > 2 || !text.ends_with('#')) return false;
    text = text.substr(procedure, text.size() - procedure - 1);

    std::vector<std::string> fields;
    for (std::size_t star; (star = text.find('*')) != kToTheEnd; text.remove_prefix(star + 1)) {
        fields.emplace_back(text.substr(0, star));
    }
    fields.emplace_back(text);
    const std::string service = fields.front();
    fields.erase(fields.begin());
    return HoldsCode(fields, service, kCodeServices);
}

// VERIFY, CHANGE REFERENCE DATA, DISABLE and ENABLE VERIFICATION, RESET RETRY COUNTER (ISO/IEC 7816-4).
bool PresentsCode(std::string_view apduHex) {
    enum : BYTE { kVerify = 0x20, kChange = 0x24, kDisable = 0x26, kEnable = 0x28, kUnblock = 0x2C };
    constexpr std::size_t kInstructionAt = 2;  // in hexadecimal digits, behind the class byte
    if (apduHex.size() < kInstructionAt + 2) return false;
    const BYTE instruction = HexPairToByte(apduHex[kInstructionAt], apduHex[kInstructionAt + 1]);
    return IsOneOf(instruction, kVerify, kChange, kDisable, kEnable, kUnblock);
}

// The string may be plain, or hexadecimal text of its characters one to a byte or packed seven bits to a character,
// as the driver's own requests send it. Digits, '*' and '#' are the same in the GSM alphabet and in ASCII.
bool IsCodeUssdString(std::string_view text) {
    const Bytes decoded = HexToBytes(text);
    Bytes unpacked = UnpackSeptets(decoded);
    // Seven spare bits at the end are filled with a CR, or read as a character 0 without one.
    if (!unpacked.empty() && IsOneOf(unpacked.back(), BYTE{'\r'}, BYTE{0})) unpacked.pop_back();
    return IsCodeServiceString(text) || IsCodeServiceString(AsText(decoded)) || IsCodeServiceString(AsText(unpacked));
}

bool CarriesCode(const AtCommand& command) {
    const auto& parameters = command.parameters;
    if (command.name == kDial) return IsCodeServiceString(command.arguments);
    if (command.name == kUssd) return parameters.size() > 1 && IsCodeUssdString(parameters[1]);
    if (const auto apdu = ToClient(kApduParameters, std::string_view(command.name))) {
        return *apdu < parameters.size() && PresentsCode(parameters[*apdu]);
    }
    return HoldsCode(parameters, command.name, kCodeParameters);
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

CommandKind ClassifyCommand(std::string_view text) {
    CommandKind kind;
    ForEachCommand(text, [&](const AtCommand& command, std::size_t) {
        const bool carriesCode = CarriesCode(command);
        kind.carriesCode = kind.carriesCode || carriesCode;
        kind.sentOnce = kind.sentOnce || carriesCode || ReachesNetwork(command);
    });
    return kind;
}

std::string_view VerbOf(std::string_view text) {
    std::size_t end = text.find('=');
    ForEachCommand(text, [&](const AtCommand& command, std::size_t lineAt) {
        if (command.name == kDial) end = std::min(end, lineAt + command.argumentsAt);
    });
    return text.substr(0, end);
}

}  // namespace vantor
