#include "services/network/names_record.h"

#include "core/util/command_text.h"
#include "core/util/settings.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

using Names = OperatorNamesRecord;

struct NameField {
    DWORD validBit;
    std::span<char> text;
};

NameField FieldOf(Names& names, DWORD format) {
    switch (format) {
        case ModemFormat::Long: return {Names::kLongName, names.longName};
        case ModemFormat::Short: return {Names::kShortName, names.shortName};
        default: return {Names::kNumeric, names.numeric};
    }
}

}  // namespace

void CopyName(std::span<char> field, std::string_view text) {
    if (field.empty()) return;
    SafeCopyA(field, CutAtCharacter(text, field.size() - 1));
}

void SetLongName(Names& names, std::string_view text) {
    CopyName(names.longName, text);
    names.params |= Names::kLongName;
}

void SetShortName(Names& names, std::string_view text) {
    CopyName(names.shortName, text);
    names.params |= Names::kShortName;
}

void SetCountry(Names& names, std::string_view text) {
    SafeCopyA(names.country, text);
    names.params |= Names::kCountry;
}

void SetNumeric(Names& names, DWORD numeric) {
    SafeCopyA(names.numeric, std::to_string(numeric));
    names.params |= Names::kNumeric;
}

std::string NarrowToFit(std::u16string_view text, std::size_t fieldSize) {
    const std::string narrow = WideToAnsi(text.substr(0, text.find(u'\0')));
    return std::string(CutAtCharacter(narrow, fieldSize == 0 ? 0 : fieldSize - 1));
}

std::optional<std::string> RegistryNameToFit(std::string_view key, std::string_view name, std::size_t fieldSize) {
    const auto text = GetRegistryText(key, name);
    return text ? std::optional{NarrowToFit(*text, fieldSize)} : std::nullopt;
}

DWORD NetworkCodeOf(std::string_view digits) {
    DWORD code = 0;
    return Cursor(digits).ReadDecimal(code) ? code : 0;
}

bool ReadOperatorText(Cursor& reply, DWORD format, Names& names) {
    if (format == ModemFormat::Numeric) {
        if (!reply.ReadQuotedString(names.numeric)) return false;
        if (names.numeric[0] != '\0') names.params |= Names::kNumeric;
        return true;
    }
    // A name longer than its field is kept, cut to fit.
    std::string_view name;
    if (!reply.ReadQuotedString(name)) return false;
    if (!name.empty()) (format == ModemFormat::Long ? SetLongName : SetShortName)(names, name);
    return true;
}

std::optional<OperatorText> ChooseOperatorText(const Names& names) {
    Names fields = names;
    for (const DWORD format : {ModemFormat::Numeric, ModemFormat::Short, ModemFormat::Long}) {
        const NameField field = FieldOf(fields, format);
        if (!HasAll(names.params, field.validBit)) continue;
        const auto text = CheckOutsideField(field.text, Field::Quoted);
        return text ? std::optional{OperatorText{format, *text}} : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace vantor
