#include "services/data/circuit_data.h"

#include "core/handler.h"
#include "services/data/data_values.h"
#include "services/data/parameters.h"

namespace vantor {
namespace {

constexpr DWORD kLastUserRate = 7;
constexpr DWORD kBearerNames = 8;
constexpr DWORD kConnectionElements = 8;

DWORD UserRateToClient(DWORD rate) {
    return rate <= kLastUserRate ? rate : 0;
}

std::optional<DWORD> UserRateToModem(DWORD rate) {
    if (rate == kAutomaticUserRate) return 0;
    return rate >= 1 && rate <= kLastUserRate ? std::optional{rate} : std::nullopt;
}

std::optional<DWORD> CodingsToModem(DWORD clientCodings) {
    if (clientCodings == ChannelCoding::All) return 0;
    DWORD codings = 0;
    for (const auto& [modem, client] : kChannelCodings) codings |= clientCodings & client ? modem : 0;
    return codings != 0 ? std::optional{codings} : std::nullopt;
}

// Clients count the bearer's values from 1.
DWORD IndexToClient(std::size_t index, std::size_t count) {
    return index < count ? static_cast<DWORD>(index + 1) : 0;
}

std::optional<DWORD> IndexToModem(DWORD value, std::size_t count) {
    return value >= 1 && value <= count ? std::optional{value - 1} : std::nullopt;
}

DWORD SpeedToClient(DWORD speed) {
    return IndexToClient(std::ranges::find(kBearerSpeeds, speed) - kBearerSpeeds, std::size(kBearerSpeeds));
}

std::optional<DWORD> SpeedToModem(DWORD speed) {
    const auto index = IndexToModem(speed, std::size(kBearerSpeeds));
    return index ? std::optional{kBearerSpeeds[*index]} : std::nullopt;
}

HRESULT ParseGetHSCSDOptions(Cursor reply, Blob& result) {
    HscsdOptionsRecord options{.params = FirstFields(7)};
    if (!ReadDecimalLine(reply, "+CHST: ", options.transparentTimeslots, options.transparentCodings) ||
        !ReadDecimalLine(reply, "+CHSN: ", options.userRate, options.nonTransparentTimeslots, options.maxTimeslots,
                         options.nonTransparentCodings) ||
        !ReadDecimalLine(reply, "+CHSU: ", options.autoUpgrade) || options.autoUpgrade > 1 ||
        IsOneOf(0U, options.transparentTimeslots, options.userRate, options.nonTransparentTimeslots)) {
        return E_FAIL;
    }
    options.transparentCodings = CodingsToClient(options.transparentCodings);
    options.nonTransparentCodings = CodingsToClient(options.nonTransparentCodings);
    options.userRate = UserRateToClient(options.userRate);
    result = Blob::Of(options);
    return S_OK;
}

HRESULT ParseGetHSCSDCallSettings(Cursor reply, Blob& result) {
    HscsdCallSettingsRecord call{.params = FirstFields(4)};
    if (!ReadDecimalLine(reply, "+CHSC: ", call.receiveTimeslots, call.transmitTimeslots, call.userRate, call.coding))
        return E_FAIL;
    call.userRate = UserRateToClient(call.userRate);
    call.coding = ToClient(kChannelCodings, call.coding).value_or(0);
    result = Blob::Of(call);
    return S_OK;
}

HRESULT ParseGetBearerServiceOptions(Cursor reply, Blob& result) {
    BearerServiceRecord bearer{.params = FirstFields(3)};
    if (!ReadDecimalLine(reply, "+CBST: ", bearer.speed, bearer.serviceName, bearer.connectionElement)) return E_FAIL;
    bearer.speed = SpeedToClient(bearer.speed);
    bearer.serviceName = IndexToClient(bearer.serviceName, kBearerNames);
    bearer.connectionElement = IndexToClient(bearer.connectionElement, kConnectionElements);
    result = Blob::Of(bearer);
    return S_OK;
}

HRESULT ParseGetRLPOptions(Cursor reply, Blob& result) {
    return ParseLines(reply, result, "+CRLP: ", [](Cursor line, Blob& list) {
        RlpOptionsRecord rlp{.params = FirstFields(5)};
        if (!ReadDecimals(line, rlp.interworkingWindow, rlp.mobileWindow, rlp.acknowledgementTimer,
                          rlp.retransmissions))
            return;
        if (line.MatchComma() && ReadDecimals(line, rlp.version, rlp.resequencingPeriod)) {
            rlp.params |= RlpOptionsRecord::kResequencingPeriod;
        }
        list.Append(rlp);
    });
}

HRESULT ParseGetDataCompression(Cursor reply, Blob& result) {
    using Record = DataCompressionRecord;
    Record options{.params = Record::kMaxDictionary | Record::kMaxString};
    DWORD direction = 0;
    DWORD negotiation = 0;
    if (!ReadDecimalLine(reply, "+DS: ", direction, negotiation, options.maxDictionary, options.maxString))
        return E_FAIL;
    SetIfKnown(options.params, Record::kDirection, options.direction, ToClient(kCompressionDirections, direction));
    SetIfKnown(options.params, Record::kNegotiation, options.negotiation,
               ToClient(kCompressionNegotiations, negotiation));
    result = Blob::Of(options);
    return S_OK;
}

HRESULT ParseGetErrorCorrection(Cursor reply, Blob& result) {
    ErrorCorrectionRecord modes{.params = FirstFields(3)};
    if (!ReadDecimalLine(reply, "+ES: ", modes.originatorRequest, modes.originatorFallback, modes.answererFallback))
        return E_FAIL;
    modes.originatorRequest = ToClient(kOriginatorRequests, modes.originatorRequest).value_or(0);
    modes.originatorFallback = ToClient(kOriginatorFallbacks, modes.originatorFallback).value_or(0);
    modes.answererFallback = ToClient(kAnswererFallbacks, modes.answererFallback).value_or(0);
    result = Blob::Of(modes);
    return S_OK;
}

HRESULT Query(CRilInstanceHandle& instance, const char* text, Api api, ReplyParser parser) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = text, .api = api, .parser = std::move(parser)});
}

HRESULT Set(CRilInstanceHandle& instance, std::string_view command, Api api, const ParameterList& fields) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    if (!fields.IsValid()) return E_INVALIDARG;
    return QueueCmd(instance, {.text = Format("%s%s\r", command, fields.Text()), .api = api});
}

}  // namespace

HRESULT RILDrv_GetHSCSDOptions(CRilInstanceHandle& instance) {
    return Query(instance, "AT+CHST?;+CHSN?;+CHSU?\r", Api::GetHSCSDOptions, ParseGetHSCSDOptions);
}

HRESULT RILDrv_SetHSCSDOptions(CRilInstanceHandle& instance, const HscsdOptionsRecord& options) {
    using Record = HscsdOptionsRecord;
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    ParameterList transparent(options.params);
    transparent.Add(Record::kTransparentTimeslots, options.transparentTimeslots)
        .Add(Record::kTransparentCodings, CodingsToModem(options.transparentCodings));
    ParameterList nonTransparent(options.params);
    nonTransparent.Add(Record::kUserRate, UserRateToModem(options.userRate))
        .Add(Record::kNonTransparentTimeslots, options.nonTransparentTimeslots)
        .Add(Record::kMaxTimeslots, options.maxTimeslots)
        .Add(Record::kNonTransparentCodings, CodingsToModem(options.nonTransparentCodings));
    if (!transparent.IsValid() || !nonTransparent.IsValid()) return E_INVALIDARG;

    std::string text = Format("AT+CHST=%s;+CHSN=%s", transparent.Text(), nonTransparent.Text());
    if (options.params & Record::kAutoUpgrade) text += Format(";+CHSU=%u", options.autoUpgrade != 0);
    return QueueCmd(instance, {.text = text + "\r", .api = Api::SetHSCSDOptions});
}

HRESULT RILDrv_GetHSCSDCallSettings(CRilInstanceHandle& instance) {
    return Query(instance, "AT+CHSC\r", Api::GetHSCSDCallSettings, ParseGetHSCSDCallSettings);
}

HRESULT RILDrv_GetDataCompression(CRilInstanceHandle& instance) {
    return Query(instance, "AT+DS?\r", Api::GetDataCompression, ParseGetDataCompression);
}

HRESULT RILDrv_SetDataCompression(CRilInstanceHandle& instance, const DataCompressionRecord& options) {
    using Record = DataCompressionRecord;
    ParameterList fields(options.params);
    fields.Add(Record::kDirection, ToModem(kCompressionDirections, options.direction))
        .Add(Record::kNegotiation, ToModem(kCompressionNegotiations, options.negotiation))
        .Add(Record::kMaxDictionary, options.maxDictionary)
        .Add(Record::kMaxString, options.maxString);
    return Set(instance, "AT+DS=", Api::SetDataCompression, fields);
}

HRESULT RILDrv_GetErrorCorrection(CRilInstanceHandle& instance) {
    return Query(instance, "AT+ES?\r", Api::GetErrorCorrection, ParseGetErrorCorrection);
}

// Here even the fields that are not sent must hold a known mode.
HRESULT RILDrv_SetErrorCorrection(CRilInstanceHandle& instance, const ErrorCorrectionRecord& options) {
    using Record = ErrorCorrectionRecord;
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto request = ToModem(kOriginatorRequests, options.originatorRequest);
    const auto fallback = ToModem(kOriginatorFallbacks, options.originatorFallback);
    const auto answerer = ToModem(kAnswererFallbacks, options.answererFallback);
    if (!request || !fallback || !answerer) return E_INVALIDARG;
    ParameterList fields(options.params);
    fields.Add(Record::kOriginatorRequest, request)
        .Add(Record::kOriginatorFallback, fallback)
        .Add(Record::kAnswererFallback, answerer);
    return Set(instance, "AT+ES=", Api::SetErrorCorrection, fields);
}

HRESULT RILDrv_GetBearerServiceOptions(CRilInstanceHandle& instance) {
    return Query(instance, "AT+CBST?\r", Api::GetBearerServiceOptions, ParseGetBearerServiceOptions);
}

HRESULT RILDrv_SetBearerServiceOptions(CRilInstanceHandle& instance, const BearerServiceRecord& options) {
    using Record = BearerServiceRecord;
    ParameterList fields(options.params);
    fields.Add(Record::kSpeed, SpeedToModem(options.speed))
        .Add(Record::kServiceName, IndexToModem(options.serviceName, kBearerNames))
        .Add(Record::kConnectionElement, IndexToModem(options.connectionElement, kConnectionElements));
    return Set(instance, "AT+CBST=", Api::SetBearerServiceOptions, fields);
}

HRESULT RILDrv_GetRLPOptions(CRilInstanceHandle& instance) {
    return Query(instance, "AT+CRLP?\r", Api::GetRLPOptions, ParseGetRLPOptions);
}

HRESULT RILDrv_SetRLPOptions(CRilInstanceHandle& instance, const RlpOptionsRecord& options) {
    using Record = RlpOptionsRecord;
    ParameterList fields(options.params);
    fields.Add(Record::kInterworkingWindow, options.interworkingWindow)
        .Add(Record::kMobileWindow, options.mobileWindow)
        .Add(Record::kAcknowledgementTimer, options.acknowledgementTimer)
        .Add(Record::kRetransmissions, options.retransmissions);
    // Versions 0 and 1 share one set of parameters, which is the default.
    if ((options.params & Record::kVersion) && options.version > 1) {
        fields.Add(Record::kVersion, options.version);
        if (options.params & Record::kResequencingPeriod)
            fields.Add(Record::kResequencingPeriod, options.resequencingPeriod);
    }
    return Set(instance, "AT+CRLP=", Api::SetRLPOptions, fields);
}

}  // namespace vantor
