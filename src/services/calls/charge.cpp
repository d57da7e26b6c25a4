#include "services/calls/charge.h"

#include "core/handler.h"

namespace vantor {
namespace {

using Record = CostInfoRecord;

constexpr std::string_view kQuote = "\"";

bool ReadMeter(Cursor& reply, std::string_view prefix, DWORD& units) {
    return reply.MatchLineStart(prefix) && reply.MatchPrefix(kQuote) && reply.ReadHex(units) &&
           reply.MatchPrefix(kQuote) && reply.MatchCrLf();
}

bool ReadPrice(Cursor& reply, Record& cost) {
    return reply.MatchLineStart("+CPUC: ") && reply.ReadQuotedText(Encoding::GsmPackedHex, cost.currency) &&
           reply.MatchComma() && reply.MatchPrefix(kQuote) && reply.ReadFixedPoint(cost.pricePerUnit) &&
           reply.MatchPrefix(kQuote) && reply.MatchCrLf();
}

HRESULT ParseGetCostInfo(Cursor reply, Blob& result) {
    Record cost{.params = Record::kCurrentMeter | Record::kAccumulatedMeter | Record::kMeterMaximum |
                          Record::kPricePerUnit | Record::kCurrency};
    if (!ReadMeter(reply, "+CAOC: ", cost.currentMeter) || !ReadMeter(reply, "+CACM: ", cost.accumulatedMeter) ||
        !ReadMeter(reply, "+CAMM: ", cost.meterMaximum) || !ReadPrice(reply, cost)) {
        return E_FAIL;
    }
    result = Blob::Of(cost);
    return S_OK;
}

// Rounded to four places, so that a price which was read can be written back unchanged.
std::string PriceText(DWORD fixedPoint) {
    constexpr std::uint64_t kOne = 0x10000;
    constexpr std::uint64_t kScale = 10000;
    const std::uint64_t scaled = (fixedPoint * kScale + kOne / 2) / kOne;
    return Format("%u.%.4u", scaled / kScale, scaled % kScale);
}

// Nothing when the record holds nothing to set, or a currency that cannot be sent.
std::optional<std::string> SetCostCommand(const Record& cost, std::string_view quotedPin2) {
    const std::string lastParameter = quotedPin2.empty() ? "" : Format(",%s", quotedPin2);
    std::string commands;
    if (cost.params & Record::kAccumulatedMeter) commands += Format(";+CACM=%s", quotedPin2);
    if (cost.params & Record::kMeterMaximum) commands += Format(";+CAMM=%u%s", cost.meterMaximum, lastParameter);
    if (HasAll(cost.params, Record::kPricePerUnit | Record::kCurrency)) {
        const auto currency = CheckOutsideField(cost.currency, Field::Quoted);
        if (!currency) return std::nullopt;
        commands += Format(R"(;+CPUC="%s","%s"%s)", *currency, PriceText(cost.pricePerUnit), lastParameter);
    }
    if (commands.empty()) return std::nullopt;
    return Format("AT%s\r", commands.substr(1));
}

}  // namespace

HRESULT RILDrv_GetCostInfo(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CAOC=0;+CACM?;+CAMM?;+CPUC?\r", .api = Api::GetCostInfo, .parser = ParseGetCostInfo});
}

HRESULT RILDrv_SetCostInfo(CRilInstanceHandle& instance, const SetCostInfoRequest& request) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    std::string quotedPin2;
    if (request.hasPin2) {
        const auto pin2 = CheckOutsideField(request.pin2, Field::Quoted);
        if (!pin2) return E_INVALIDARG;
        quotedPin2 = Format("\"%s\"", *pin2);
    }
    const auto command = SetCostCommand(request.cost, quotedPin2);
    if (!command) return E_INVALIDARG;
    return QueueCmd(
        instance,
        {.text = *command, .api = Api::SetCostInfo, .options = request.hasPin2 ? CmdOpt::Unlogged : CmdOpt::None});
}

}  // namespace vantor
