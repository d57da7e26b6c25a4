// The one way for text from outside the driver (a client, the registry, the network) to get into a command.
#pragma once

#include "core/util/codecs.h"

namespace vantor {

// Where the text is to stand.
enum class Field {
    Quoted,         // between double quotes that the command supplies
    Unquoted,       // where a ';' would start the next command
    ParameterList,  // unquoted, but it may have quoted parts of its own
};

// The text as it may be formatted into a command; nothing if it could end its field or the line. Handlers answer
// that with E_INVALIDARG before they queue or store anything. Wide text is narrowed as WideToLatin1 does.
std::optional<std::string> CheckOutsideText(std::string_view text, Field field);
std::optional<std::string> CheckOutsideText(std::u16string_view text, Field field);

// The same for a fixed field of a client's record, which must also hold its terminator.
std::optional<std::string> CheckOutsideField(std::span<const char> text, Field field);
std::optional<std::string> CheckOutsideField(std::span<const WCHAR> text, Field field);

// The text as EncodeTextByEncoding gives it, checked, between double quotes.
std::optional<std::string> WriteQuotedText(Encoding encoding, std::u16string_view text, Ucs2Fallback fallback);

std::string BuildHexCommand(std::string_view prefix, ByteView data, std::string_view suffix);

}  // namespace vantor
