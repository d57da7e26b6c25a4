// The fixed text fields of records, and conversions between wide and narrow text.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// Fills a field with as much of the text as fits, and with zeros behind it: it is always terminated.
void SafeCopyA(std::span<char> field, std::string_view text);
void SafeCopyW(std::span<WCHAR> field, std::u16string_view text);

// The text in a field; nothing when it has no terminator.
std::optional<std::string_view> FieldText(std::span<const char> field);
std::optional<std::u16string_view> FieldText(std::span<const WCHAR> field);

// In the system code page.
std::string WideToAnsi(std::u16string_view text);
std::u16string AnsiToWide(std::string_view text);

// The longest start of a text in the system code page that has at most that many bytes and ends between two
// characters. Every name that is cut to fit a field is cut by this, so that no field ends in part of a character.
std::string_view CutAtCharacter(std::string_view text, std::size_t maxBytes);

std::string WideToLatin1(std::u16string_view text);      // a character above 255 becomes '?'
std::string WideToNarrowCopy(std::u16string_view text);  // the low bytes, up to the first that is 0

// The characters of the text that are among the allowed ones; all of them if none are named.
std::string FilterAllowedChars(std::string_view text, std::string_view allowed);

// CR as "<cr>", LF as "<lf>", and any other byte that cannot be printed as "[1a]".
std::string MakePrintableForLog(std::string_view bytes);

}  // namespace vantor
