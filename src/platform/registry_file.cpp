/*
 * Converts between the registry's text and its map of keys. Parse goes line by line: ReadLine
 * opens the key that a bracketed line names, or has an AssignmentReader add a value to the key
 * opened last. A syntax error travels as an exception up to Parse, which turns it into a line
 * number and a reason. Print walks the map in its sorted order and writes the same format through
 * ValuePrinter.
 */
#include "platform/registry_file.h"

#include <algorithm>
#include <charconv>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/unicode.h"

namespace platform::registry {
namespace {

// Folds ASCII letters only, whatever the locale; the bytes of other UTF-8 characters pass
// unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    // For blank text the search gives npos, which min cuts to the size, leaving an empty view.
    // Below, npos + 1 wraps to 0 with the same result.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

struct SyntaxError : std::runtime_error {
    using runtime_error::runtime_error;
};

// Reads one line of the form "name"=value.
class AssignmentReader {
public:
    explicit AssignmentReader(std::string_view line) : m_rest(line) {}

    void ReadInto(Values& values) {
        const std::string name = ToUtf8(Text());
        if (!Take("=")) throw SyntaxError("'=' expected after the name");
        // The right side is evaluated first, so a malformed value creates no entry. A repeated
        // name replaces the earlier value.
        values[name] = AnyValue();
        if (!Trim(m_rest).empty()) throw SyntaxError("unexpected text after the value");
    }

private:
    // Consumes the literal only on a match, but skips blanks either way; this is what allows them
    // around '=' and commas.
    bool Take(std::string_view literal) {
        m_rest = Trim(m_rest);
        if (!m_rest.starts_with(literal)) return false;
        m_rest.remove_prefix(literal.size());
        return true;
    }

    Value AnyValue() {
        if (Take("dword:")) return Hex<std::uint32_t>();
        if (Take("multi_sz:")) return List<MultiString>([this] { return Text(); });
        if (Take("hex:")) return List<Binary>([this] { return Hex<std::uint8_t>(); });
        // Whatever has no known prefix must be quoted text, or Text throws.
        return Text();
    }

    template <class Items>
    Items List(const auto& readItem) {
        Items items;
        // Nothing after the prefix is an empty list, whereas multi_sz:"" holds one empty text.
        // After a comma another item must follow.
        if (m_rest.empty()) return items;
        do {
            items.push_back(readItem());
        } while (Take(","));
        return items;
    }

    template <class Number>
    Number Hex(std::size_t maxDigits = std::string_view::npos) {
        m_rest = Trim(m_rest);
        const std::string_view digits = m_rest.substr(0, maxDigits);
        Number number{};
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number, 16);
        if (error != std::errc{}) throw SyntaxError("hexadecimal number missing or too large");
        m_rest.remove_prefix(end - digits.begin());
        return number;
    }

    std::u16string Text() {
        if (!Take("\"")) throw SyntaxError("quoted text expected");
        std::u16string text;
        while (true) {
            // Searching bytes is sound in UTF-8, where a quote or backslash never occurs inside a
            // longer sequence.
            const std::size_t special = m_rest.find_first_of("\"\\");
            if (special == std::string_view::npos) throw SyntaxError("closing quote missing");
            text += ToUtf16(m_rest.substr(0, special));
            const bool closed = m_rest[special] == '"';
            m_rest.remove_prefix(special + 1);
            if (closed) return text;
            text += Escaped();
        }
    }

    char16_t Escaped() {
        // A backslash at the end of the line yields '\0' here, which the next test rejects.
        const char c = m_rest.empty() ? '\0' : m_rest.front();
        if (c != '\\' && c != '"' && c != 'u') throw SyntaxError("unknown escape; write \\\\ for a backslash");
        m_rest.remove_prefix(1);
        return c == 'u' ? Hex<std::uint16_t>(4) : c;
    }

    std::string_view m_rest;
};

// The current key carries over from line to line. The pointer stays valid while keys are added,
// because a std::map does not move its elements.
void ReadLine(std::string_view line, Keys& keys, Values*& currentKey) {
    if (line.empty() || line.starts_with(';')) return;
    if (line.starts_with('[')) {
        // Size 2 is "[]", a key without a name.
        if (!line.ends_with(']') || line.size() == 2) throw SyntaxError("key path in brackets expected");
        currentKey = &OpenOrCreate(keys, line.substr(1, line.size() - 2));
        return;
    }
    if (!currentKey) throw SyntaxError("value before the first key");
    AssignmentReader(line).ReadInto(*currentKey);
}

class ValuePrinter {
public:
    // Base and fill stay set on the stream, but setw lasts for one output and is repeated at each
    // use.
    explicit ValuePrinter(std::ostream& out) : m_out(out << std::hex << std::setfill('0')) {}

    void operator()(std::uint32_t number) const { m_out << "dword:" << number; }
    void operator()(const MultiString& texts) const { List("multi_sz:", texts); }
    void operator()(const Binary& bytes) const { List("hex:", bytes); }
    // Without the conversion the stream would print the byte as a character.
    void operator()(std::uint8_t byte) const { m_out << std::setw(2) << unsigned{byte}; }

    void operator()(const std::u16string& text) const {
        m_out << '"';
        for (const char16_t c : text) {
            if (c == u'"' || c == u'\\') m_out << '\\';
            if (c < u' ' || (c >= 0xD800 && c < 0xE000)) {
                m_out << "\\u" << std::setw(4) << unsigned{c};
            } else {
                m_out << ToUtf8({&c, 1});
            }
        }
        m_out << '"';
    }

private:
    void List(const char* type, const auto& items) const {
        m_out << type;
        const char* separator = "";
        for (const auto& item : items) {
            // Empty before the first item, a comma before each later one.
            m_out << std::exchange(separator, ",");
            (*this)(item);
        }
    }

    std::ostream& m_out;
};

}  // namespace

// Must agree with EqualIgnoringCase on what is equal. The map keeps the spelling under which an
// entry was first added.
bool LessIgnoringCase::operator()(std::string_view a, std::string_view b) const {
    return std::ranges::lexicographical_compare(a, b, {}, Lower, Lower);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

// Recursion ends at an existing key or at a path without a backslash: for A\B\C in an empty map it
// adds A, then A\B, then A\B\C. The reference holds until that key is erased.
Values& OpenOrCreate(Keys& keys, std::string_view path) {
    if (const auto key = keys.find(path); key != keys.end()) return key->second;
    if (const std::size_t last = path.rfind('\\'); last != std::string_view::npos) {
        OpenOrCreate(keys, path.substr(0, last));
    }
    return keys[std::string(path)];
}

std::optional<std::string> Parse(std::string_view text, Keys& keys) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark would otherwise hide the '[' or ';' that starts the first line.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    std::istringstream lines{std::string(text)};
    Values* currentKey = nullptr;
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        try {
            ReadLine(Trim(line), keys, currentKey);
        } catch (const SyntaxError& error) {
            // Stops at the first fault; what earlier lines added stays in the map.
            return std::to_string(number) + ": " + error.what();
        }
    }
    return std::nullopt;
}

std::string Print(const Keys& keys) {
    std::ostringstream out;
    const ValuePrinter print(out);
    for (const auto& [path, values] : keys) {
        out << '[' << path << "]\n";
        for (const auto& [name, value] : values) {
            // Names take the same quoting and escapes as text values, since ReadInto reads both
            // with Text.
            print(ToUtf16(name));
            out << '=';
            std::visit(print, value);
            out << '\n';
        }
        if (!values.empty()) out << '\n';
    }
    return out.str();
}

}  // namespace platform::registry
