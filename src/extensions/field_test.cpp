#include "extensions/field_test.h"

#include "extensions/sub_code.h"

namespace vantor {
namespace {

using field_test::Column;
using field_test::FieldType;
using field_test::Layout;
using field_test::Report;

constexpr bool FitsItsRecord(const Report& report) {
    bool fits = true;
    ForEachField(report.layout, [&](Column field) { fits &= field.offset + field.Width() <= report.layout.size; });
    return fits;
}
static_assert(std::ranges::all_of(field_test::kReports, FitsItsRecord));

// The field's bytes; none if the modem has left it empty.
Blob ReadField(Cursor& line, FieldType type) {
    if (type == FieldType::Number) {
        DWORD number = 0;
        return line.ReadDecimal(number) ? Blob::Of(number) : Blob();
    }
    std::array<char, field_test::kTextSize> text{};
    if (type == FieldType::QuotedText) return line.ReadQuotedString(text) ? Blob::Of(text) : Blob();

    if (!line.ReadUntilChar(',', text)) {
        SafeCopyA(text, line.Rest());
        line.SkipToLineEnd();
    }
    return text.front() ? Blob::Of(text) : Blob();
}

void Store(Blob& record, DWORD offset, const Blob& value) {
    std::ranges::copy(value.View(), record.Edit().subspan(offset, value.Size()).begin());
}

std::vector<Column> FieldsOf(const Layout& layout) {
    std::vector<Column> fields;
    ForEachField(layout, [&](Column field) { fields.push_back(field); });
    return fields;
}

void LogMissingSeparator(const Report& report, std::size_t field) {
    const std::string parser = report.logName.empty() ? Format("Parse%s", report.name) : std::string(report.logName);
    DebugPrint("%s: ERROR: %s line %d.", parser, report.name, field);
}

// $<name>: <field>,<field>,...
HRESULT ParseReport(const Report& report, Cursor reply, Blob& result) {
    if (!reply.MatchPrefix(Format("$%s: ", report.name))) return E_FAIL;
    Cursor line(reply.Rest().substr(0, reply.Rest().find('\r')));

    result.Resize(report.layout.size);
    const std::vector<Column> fields = FieldsOf(report.layout);
    DWORD mask = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0 && !line.MatchComma()) {
            LogMissingSeparator(report, i);
            if (fields.size() - i > report.layout.optionalFields) return E_FAIL;
            break;
        }
        const Blob value = ReadField(line, fields[i].type);
        Store(result, fields[i].offset, value);
        if (!value.IsEmpty() && fields[i].bit != field_test::kNoBit) mask |= 1U << fields[i].bit;
    }
    if (mask != 0) Store(result, 0, Blob::Of(mask));
    return S_OK;
}

// Unlike the fields of the other reports, its one number is required.
HRESULT ParseFtmReport(Cursor reply, Blob& result) {
    DWORD mode = 0;
    if (!reply.MatchPrefix("$FTM: ") || !reply.ReadDecimal(mode) || !reply.MatchCrLf()) return E_FAIL;
    result = Blob::Of(mode);
    return S_OK;
}

}  // namespace

const Report* FindFieldTestReport(SubCode code) {
    const auto* report = std::ranges::find(field_test::kReports, code, &Report::subCode);
    return report == std::end(field_test::kReports) ? nullptr : report;
}

HRESULT QueryFieldTestReport(CRilInstanceHandle& instance, const Report& report) {
    std::string text = Format("AT$%s?\r", report.name);
    if (&report.layout == &field_test::kMode) return QueueSubCode(instance, std::move(text), ParseFtmReport);
    return QueueSubCode(instance, std::move(text), std::bind_front(ParseReport, std::cref(report)));
}

HRESULT SetFieldTestMode(CRilInstanceHandle& instance, DWORD mode, InputView rest) {
    DWORD second = 0;
    return QueueSubCode(instance,
                        rest.Read(second) ? Format("AT$FTM=%u,%u\r", mode, second) : Format("AT$FTM=%u\r", mode));
}

}  // namespace vantor
