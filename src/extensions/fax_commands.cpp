#include "extensions/fax_commands.h"

#include "extensions/sub_code.h"

namespace vantor {
namespace {

constexpr Mapping<std::string_view, FaxClass> kClasses[] = {
    {"0", FaxClass::Data},
    {"1", FaxClass::Class1},
    {"2.0", FaxClass::Class2},
    {"8", FaxClass::Voice},
};

// A parameter that is not given keeps its place, empty.
std::string ListCommand(std::string text, DWORD given, std::span<const DWORD> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (HasAll(given, 1U << i)) text += Format("%u", values[i]);
        text += ',';
    }
    text.back() = '\r';
    return text;
}

}  // namespace

HRESULT SetFaxClass(CRilInstanceHandle& instance, FaxClass faxClass) {
    const auto name = ToModem(kClasses, faxClass);
    return name ? QueueSubCode(instance, Format("AT+FCLASS=%s\r", *name)) : E_FAIL;
}

HRESULT SetFaxCapabilities(CRilInstanceHandle& instance, const FaxParameterList<9>& list) {
    return QueueSubCode(instance, ListCommand("AT+FCC=", list.given, list.values));
}

HRESULT SetFaxNegotiationReports(CRilInstanceHandle& instance, const FaxParameterList<4>& list) {
    return QueueSubCode(instance, ListCommand("AT+FNR=", list.given, list.values));
}

HRESULT SetFaxSession(CRilInstanceHandle& instance, const FaxParameterList<9>& list) {
    return QueueSubCode(instance, ListCommand("AT+FIS=", list.given, list.values));
}

HRESULT SetFaxLocalId(CRilInstanceHandle& instance, const FaxLocalId& id) {
    const auto wide = FieldText(id.text);
    const auto text = wide ? CheckOutsideText(WideToAnsi(*wide), Field::Quoted) : std::nullopt;
    return text ? QueueSubCode(instance, Format("AT+FLI=\"%s\"\r", *text)) : E_INVALIDARG;
}

}  // namespace vantor
