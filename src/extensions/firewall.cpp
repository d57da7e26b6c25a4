#include "extensions/firewall.h"

#include "extensions/sub_code.h"

namespace vantor {
namespace {

using List = FirewallListRequest;

constexpr DWORD kHighestIncomingMode = 4;

bool IsPattern(std::string_view text) {
    return text.size() <= List::kLongestPattern && text.find_first_not_of("0123456789?+") == text.npos;
}

std::optional<std::string> ListCommand(const List& request) {
    if (request.mode == List::kSwitch && request.count <= 1) return Format("AT+FWDB=2,0,%d\r", request.count);
    if (request.mode > List::kLastList || request.count > std::size(request.indexes)) return std::nullopt;
    if (request.count == 0) return Format("AT+FWDB=3,0,%d\r", request.mode);

    std::string text = Format("AT+FWDB=%d,%d", request.mode, request.count);
    for (DWORD i = 0; i < request.count; ++i) {
        const auto pattern = FieldText(request.patterns[i]);
        if (request.indexes[i] > List::kHighestIndex || !pattern || !IsPattern(*pattern)) return std::nullopt;
        text += Format(",%d,%s", request.indexes[i], *pattern);
    }
    return text + '\r';
}

}  // namespace

HRESULT SetFirewallList(CRilInstanceHandle& instance, const FirewallListRequest& request) {
    const auto text = ListCommand(request);
    return text ? QueueSubCode(instance, *text) : E_INVALIDARG;
}

HRESULT SetFirewallPrefix(CRilInstanceHandle& instance, const FirewallPrefixRequest& request) {
    const auto text = CheckOutsideField(request.text, Field::Unquoted);
    if (request.which > 1 || !text || text->size() > FirewallPrefixRequest::kLongestText) return E_INVALIDARG;
    return QueueSubCode(instance, Format("AT+FWDB=2,%d,%s\r", request.which + 1, *text));
}

HRESULT SetIncomingFirewall(CRilInstanceHandle& instance, DWORD mode) {
    return mode <= kHighestIncomingMode ? QueueSubCode(instance, Format("AT+MTCFW=%d\r", mode)) : E_INVALIDARG;
}

}  // namespace vantor
