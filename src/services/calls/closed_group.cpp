#include "services/calls/closed_group.h"

#include "core/handler.h"
#include "services/calls/service_status.h"

namespace vantor {
namespace {

using Group = ClosedGroupRecord;

// Below it are the numbered groups.
constexpr DWORD kPreferredIndex = 10;

// +CCUG: <n>,<index>,<info>
HRESULT ParseGetClosedGroupSettings(Cursor reply, Blob& result) {
    DWORD mode = 0;
    DWORD index = 0;
    DWORD info = 0;
    if (!reply.MatchLineStart("+CCUG: ") || !reply.ReadDecimal(mode) || !reply.MatchComma() ||
        !reply.ReadDecimalBelow(kPreferredIndex + 1, index) || !reply.MatchComma() || !reply.ReadDecimal(info) ||
        !reply.MatchCrLf()) {
        return E_FAIL;
    }
    result =
        Blob::Of(Group{.params = Group::kStatus | Group::kIndex | Group::kInfo,
                       .status = StatusOfMode(mode),
                       .index = index == kPreferredIndex ? Group::kPreferredGroup : index,
                       .info = info <= Raw(ClosedGroupInfo::Neither) ? ClosedGroupInfo{info} : ClosedGroupInfo::None});
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetClosedGroupSettings(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CCUG?\r", .api = Api::GetClosedGroupSettings, .parser = ParseGetClosedGroupSettings});
}

HRESULT RILDrv_SetClosedGroupSettings(CRilInstanceHandle& instance, const ClosedGroupRecord& settings) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto mode = ModeOfStatus(settings.status);
    if (!(settings.params & Group::kStatus) || !mode) return E_INVALIDARG;

    std::string text = Format("AT+CCUG=%u", *mode);
    if (settings.params & (Group::kIndex | Group::kInfo)) text += ',';
    if (settings.params & Group::kIndex) {
        const bool preferred = settings.index == Group::kPreferredGroup;
        if (!preferred && settings.index >= kPreferredIndex) return E_INVALIDARG;
        text += Format("%u", preferred ? kPreferredIndex : settings.index);
    }
    if (settings.params & Group::kInfo) {
        if (settings.info > ClosedGroupInfo::Neither) return E_INVALIDARG;
        text += Format(",%u", Raw(settings.info));
    }
    return QueueCmd(instance, {.text = text + "\r", .api = Api::SetClosedGroupSettings});
}

}  // namespace vantor
