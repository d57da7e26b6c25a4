// The parameter lists of the data commands and of their replies.
#pragma once

#include "core/util/blob.h"
#include "core/util/decimal_list.h"

namespace vantor {

// Joins the fields of a client's record with commas. A field that its mask does not name stays empty.
class ParameterList {
public:
    explicit ParameterList(DWORD params) : m_params(params) {}

    // No value means that the modem has none for the field, which spoils the list if the mask names it.
    ParameterList& Add(DWORD bit, std::optional<DWORD> number) {
        return AddText(bit, number ? std::optional{std::to_string(*number)} : std::nullopt);
    }

    ParameterList& AddQuoted(DWORD bit, std::optional<std::string_view> text) {
        return AddText(bit, text ? std::optional{'"' + std::string(*text) + '"'} : std::nullopt);
    }

    ParameterList& AddText(DWORD bit, const std::optional<std::string>& text) {
        if (!std::exchange(m_empty, false)) m_text += ',';
        if (!(m_params & bit)) return *this;
        m_valid = m_valid && text;
        m_text += text.value_or("");
        return *this;
    }

    [[nodiscard]] bool IsValid() const { return m_valid; }
    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    DWORD m_params;
    std::string m_text;
    bool m_empty = true;
    bool m_valid = true;
};

// The mask of a record whose first `count` fields are valid.
constexpr DWORD FirstFields(int count) {
    return (1U << count) - 1;
}

// Stores a value that a table may not have known, and marks it in the mask if it did.
inline void SetIfKnown(DWORD& params, DWORD bit, DWORD& field, std::optional<DWORD> value) {
    field = value.value_or(0);
    if (value) params |= bit;
}

// Hands each line that has the prefix, without prefix and line end, to a function that appends its record, if any.
template <class LineParser>
HRESULT ParseLines(Cursor reply, Blob& result, std::string_view prefix, LineParser parseLine) {
    while (reply.MatchLineStart(prefix)) {
        const std::string_view rest = reply.Rest();
        if (!reply.SkipPastCrLf()) return E_FAIL;
        parseLine(Cursor(rest.substr(0, rest.find(kCrLf))), result);
    }
    return S_OK;
}

// Appends a record and the options behind it, padded so that the next record is aligned.
template <class Record>
void AppendWithOptions(Blob& list, Record record, std::string_view options) {
    constexpr std::size_t kAlignment = sizeof(DWORD);
    record.optionsLength = static_cast<DWORD>(options.size());
    record.cbSize = static_cast<DWORD>((sizeof record + options.size() + kAlignment - 1) / kAlignment * kAlignment);
    const std::size_t end = list.Size() + record.cbSize;
    list.Append(record).AppendArray(options).Resize(end);
}

}  // namespace vantor
