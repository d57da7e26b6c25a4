#include "core/util/command_text.h"

#include "core/util/strings.h"

namespace vantor {

std::optional<std::string> CheckOutsideText(std::string_view text, Field field) {
    constexpr BYTE kDelete = 0x7F;
    const bool startsQuoted = field == Field::Quoted;
    bool quoted = startsQuoted;
    for (const BYTE byte : AsBytes(text)) {
        if (byte < ' ' || byte == kDelete || (byte == ';' && !quoted)) return std::nullopt;
        if (byte != '"') continue;
        if (field != Field::ParameterList) return std::nullopt;
        quoted = !quoted;
    }
    if (quoted != startsQuoted) return std::nullopt;
    return std::string(text);
}

std::optional<std::string> CheckOutsideText(std::u16string_view text, Field field) {
    return CheckOutsideText(WideToLatin1(text), field);
}

std::optional<std::string> CheckOutsideField(std::span<const char> text, Field field) {
    const auto terminated = FieldText(text);
    return terminated ? CheckOutsideText(*terminated, field) : std::nullopt;
}

std::optional<std::string> CheckOutsideField(std::span<const WCHAR> text, Field field) {
    const auto terminated = FieldText(text);
    return terminated ? CheckOutsideText(*terminated, field) : std::nullopt;
}

std::optional<std::string> WriteQuotedText(Encoding encoding, std::u16string_view text, Ucs2Fallback fallback) {
    const auto encoded = EncodeTextByEncoding(encoding, text, fallback);
    if (!encoded || !CheckOutsideText(*encoded, Field::Quoted)) return std::nullopt;
    return '"' + *encoded + '"';
}

std::string BuildHexCommand(std::string_view prefix, ByteView data, std::string_view suffix) {
    return std::string(prefix).append(BytesToHex(data)).append(suffix);
}

}  // namespace vantor
