#include "services/data/quality_of_service.h"

#include "core/handler.h"
#include "services/data/data_values.h"
#include "services/data/parameters.h"

namespace vantor {
namespace {

using Profile = QosProfileRecord;

constexpr std::string_view kRequested = "+CGQREQ";
constexpr std::string_view kMinimum = "+CGQMIN";

void ParseProfile(Cursor line, Blob& list) {
    Profile profile;
    bool goesOn = line.ReadDecimal(profile.contextId);
    if (goesOn) profile.params = Profile::kContextId;
    const auto read = [&](DWORD bit, DWORD& field, const auto& classes) {
        DWORD value = 0;
        goesOn = goesOn && line.MatchComma() && line.ReadDecimal(value);
        if (goesOn) SetIfKnown(profile.params, bit, field, ToClient(classes, value));
    };
    read(Profile::kPrecedence, profile.precedence, kPrecedenceClasses);
    read(Profile::kDelay, profile.delay, kDelayClasses);
    read(Profile::kReliability, profile.reliability, kReliabilityClasses);
    read(Profile::kPeakThroughput, profile.peakThroughput, kPeakClasses);
    read(Profile::kMeanThroughput, profile.meanThroughput, kMeanClasses);
    list.Append(profile);
}

HRESULT GetProfiles(CRilInstanceHandle& instance, std::string_view command, Api api) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    const auto ParseQosProfileList = [command](Cursor reply, Blob& result) {
        return ParseLines(reply, result, Format("%s: ", command), ParseProfile);
    };
    return QueueCmd(instance, {.text = Format("AT%s?\r", command), .api = api, .parser = ParseQosProfileList});
}

HRESULT SetProfile(CRilInstanceHandle& instance, std::string_view command, Api api, const Profile& profile) {
    ParameterList fields(profile.params);
    fields.Add(Profile::kPrecedence, ToModem(kPrecedenceClasses, profile.precedence))
        .Add(Profile::kDelay, ToModem(kDelayClasses, profile.delay))
        .Add(Profile::kReliability, ToModem(kReliabilityClasses, profile.reliability))
        .Add(Profile::kPeakThroughput, ToModem(kPeakClasses, profile.peakThroughput))
        .Add(Profile::kMeanThroughput, ToModem(kMeanClasses, profile.meanThroughput));
    if (!CheckInstanceAccess(instance) || !fields.IsValid()) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT%s=%u,%s\r", command, profile.contextId, fields.Text()), .api = api});
}

HRESULT DeleteProfile(CRilInstanceHandle& instance, std::string_view command, Api api, DWORD contextId) {
    if (!CheckInstanceAccess(instance)) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("AT%s=%u\r", command, contextId), .api = api});
}

}  // namespace

HRESULT RILDrv_GetRequestedQualityOfServiceList(CRilInstanceHandle& instance) {
    return GetProfiles(instance, kRequested, Api::GetRequestedQualityOfServiceList);
}

HRESULT RILDrv_SetRequestedQualityOfService(CRilInstanceHandle& instance, const QosProfileRecord& profile) {
    return SetProfile(instance, kRequested, Api::SetRequestedQualityOfService, profile);
}

HRESULT RILDrv_DeleteRequestedQualityOfService(CRilInstanceHandle& instance, DWORD contextId) {
    return DeleteProfile(instance, kRequested, Api::DeleteRequestedQualityOfService, contextId);
}

HRESULT RILDrv_GetMinimumQualityOfServiceList(CRilInstanceHandle& instance) {
    return GetProfiles(instance, kMinimum, Api::GetMinimumQualityOfServiceList);
}

HRESULT RILDrv_SetMinimumQualityOfService(CRilInstanceHandle& instance, const QosProfileRecord& profile) {
    return SetProfile(instance, kMinimum, Api::SetMinimumQualityOfService, profile);
}

HRESULT RILDrv_DeleteMinimumQualityOfService(CRilInstanceHandle& instance, DWORD contextId) {
    return DeleteProfile(instance, kMinimum, Api::DeleteMinimumQualityOfService, contextId);
}

}  // namespace vantor
