// Small things that everybody who fills an OperatorNamesRecord needs.
#pragma once

#include "core/util/cursor.h"
#include "vantor/operators.h"

namespace vantor {

inline constexpr std::string_view kNoCountry = "--";

// The <format> of +COPS and +CPOL.
namespace ModemFormat {
inline constexpr DWORD Long = 0;
inline constexpr DWORD Short = 1;
inline constexpr DWORD Numeric = 2;
}  // namespace ModemFormat

inline constexpr Mapping<DWORD, OperatorFormat> kOperatorFormats[] = {
    {ModemFormat::Long, OperatorFormat::Long},
    {ModemFormat::Short, OperatorFormat::Short},
    {ModemFormat::Numeric, OperatorFormat::Numeric},
};

// The <AcT> of +COPS and the record's bit for it. Of several bits, the first here counts.
inline constexpr ValueFlagRow kTechnologyBits[] = {
    {2, OperatorNamesRecord::kUtran},
    {1, OperatorNamesRecord::kGsmCompact},
    {0, OperatorNamesRecord::kGsm},
};

// A name in the system code page into a name field, cut to fit at a character.
void CopyName(std::span<char> field, std::string_view text);

// These cut the text to fit, and mark the field as valid.
void SetLongName(OperatorNamesRecord& names, std::string_view text);
void SetShortName(OperatorNamesRecord& names, std::string_view text);
void SetCountry(OperatorNamesRecord& names, std::string_view text);
void SetNumeric(OperatorNamesRecord& names, DWORD numeric);

// As many whole characters as fit a field of that size, in the system code page.
std::string NarrowToFit(std::u16string_view text, std::size_t fieldSize);
// A name from the registry, cut the same way. Nothing when there is no such value.
std::optional<std::string> RegistryNameToFit(std::string_view key, std::string_view name, std::size_t fieldSize);

// The number that the text starts with; 0 if there is none.
DWORD NetworkCodeOf(std::string_view digits);

// A quoted text into the field of that format, which is marked as valid unless the text is empty.
[[nodiscard]] bool ReadOperatorText(Cursor& reply, DWORD format, OperatorNamesRecord& names);

// The most exact of a client's names, fit for a quoted field. Nothing if there is none, or it is not fit.
struct OperatorText {
    DWORD format;
    std::string text;
};
std::optional<OperatorText> ChooseOperatorText(const OperatorNamesRecord& names);

}  // namespace vantor
