// The table of sub-codes. A row is either a command, with the parameters in the places of its "%u", or a handler.
#include "extensions/dev_specific.h"

#include "core/dispatch.h"
#include "extensions/apdu.h"
#include "extensions/card_access.h"
#include "extensions/card_reader.h"
#include "extensions/cell_info.h"
#include "extensions/continuous_tone.h"
#include "extensions/diagnostics.h"
#include "extensions/fax_commands.h"
#include "extensions/fax_results.h"
#include "extensions/field_test.h"
#include "extensions/firewall.h"
#include "extensions/forwarding_indicator.h"
#include "extensions/modem_settings.h"
#include "extensions/raw_command.h"
#include "extensions/replies.h"
#include "extensions/sub_code.h"
#include "services/equipment/equipment.h"

namespace vantor {
namespace {

using Parser = HRESULT (*)(Cursor reply, Blob& result);

constexpr Milliseconds kFaxPageTimeout = 5min;

struct Row {
    [[nodiscard]] constexpr Row With(CmdOpt more) const {
        Row row = *this;
        row.options |= more;
        return row;
    }

    // Callers of some sub-codes know a short input by this error.
    [[nodiscard]] constexpr Row FailsIfShort() const {
        Row row = *this;
        row.ifShort = E_FAIL;
        return row;
    }

    SubCode code;
    std::size_t inputSize = 0;  // behind the sub-code
    HRESULT ifShort = E_INVALIDARG;
    HRESULT (*handler)(CRilInstanceHandle& instance, InputView input) = nullptr;
    std::string_view text;
    Parser parser = nullptr;
    CmdOpt options = CmdOpt::None;
};

// The text is sent as it stands, percent signs and all.
constexpr Row Send(SubCode code, std::string_view text, Parser parser = nullptr) {
    return {.code = code, .text = text, .parser = parser};
}

constexpr Row Formatted(SubCode code, std::string_view format, Parser parser = nullptr) {
    Row row = Send(code, format, parser);
    for (std::size_t at = format.find("%u"); at != format.npos; at = format.find("%u", at + 1)) {
        row.inputSize += sizeof(DWORD);
    }
    return row;
}

constexpr Row FromState(SubCode code, Parser parser) {
    return Send(code, "AT\r", parser).With(CmdOpt::NotSent);
}

// The handler takes its input field by field, as that of a request does.
template <auto handler>
constexpr Row Call(SubCode code) {
    using Traits = HandlerTraits<decltype(handler)>;
    return {.code = code, .inputSize = Traits::kFixedSize, .handler = &Traits::template Call<handler>};
}

// For a pair of sub-codes that switch one thing on and off.
template <auto handler, bool on>
constexpr Row Call(SubCode code) {
    return {.code = code, .handler = [](CRilInstanceHandle& instance, InputView) { return handler(instance, on); }};
}

constexpr Row kSubCodes[] = {
    Send(SubCode::GetVersionText, "AT$V0\r", ParseDevSpecificText),
    Send(SubCode::ReadAdc, "AT%A0\r", ParseDevSpecificADC).With(CmdOpt::Unlogged | CmdOpt::WhileRadioOff),
    Call<SetPppContext>(SubCode::SetPppContext),
    Send(SubCode::GetSimLockState, "AT@SIMLOCK?40\r", ParseSimLockState),
    Send(SubCode::GetSimLockTime, "AT@SIMLOCK?80\r", ParseSimLockTime),
    Call<ChangeSimLock>(SubCode::ChangeSimLock),
    Formatted(SubCode::GetTalkState, "AT@talk?%u\r", ParseTalkState).FailsIfShort(),
    Formatted(SubCode::SelectBands, "AT+BANDSEL=%u,%u\r"),
    Call<RouteBroadcasts, true>(SubCode::RouteBroadcastsOn),
    Call<RouteBroadcasts, false>(SubCode::RouteBroadcastsOff),
    Call<ReportLocation, true>(SubCode::LocationReportsOn),
    Call<ReportLocation, false>(SubCode::LocationReportsOff),
    Formatted(SubCode::TestAudio, "AT%%AUDIOTEST=%u\r"),
    Send(SubCode::TestSharedMemory, "AT%DPRAMTEST=1\r"),

    Call<EnterCardReaderMode>(SubCode::EnterCardReaderMode),
    Call<ExitCardReaderMode>(SubCode::ExitCardReaderMode),
    Call<SendApdu>(SubCode::SendApdu),
    Send(SubCode::PowerSimOff, "AT@SIMOFF\r"),
    Send(SubCode::PowerSimOn, "AT@SIMON\r"),
    Send(SubCode::ResetSim, "AT@RSIM\r"),
    Send(SubCode::GetCardReaderStatus, "AT@CRS\r", ParseSapGetCRStatus),
    FromState(SubCode::IsCardReaderReady, ReturnSapRadioReady),

    Call<SendRawCommand>(SubCode::SendRawCommand),
    Call<SetAutoAttach>(SubCode::SetAutoAttach),
    Send(SubCode::GetAutoAttach, "AT+CGAATT?\r", ParseGprsAutoAttach),
    FromState(SubCode::GetNetworkType, ReturnCurrentNetworkType),
    Send(SubCode::SetSynchronousAccess, "AT+ESA=0,,,,0,0,255\r"),
    Send(SubCode::SetSynchronousMode, "AT+ES=6,,8\r"),
    Call<SetVideoBearer>(SubCode::SetVideoBearer),
    FromState(SubCode::TakeDisconnectCause, ReturnAndClearDisconnectCause),

    Send(SubCode::GetFaxClasses, "AT+FCLASS=?\r", ParseFclassReply),
    Call<SetFaxClass>(SubCode::SetFaxClass).FailsIfShort(),
    Send(SubCode::GetFaxCapabilities, "AT+FCC=?\r", ParseFccReply),
    Call<SetFaxCapabilities>(SubCode::SetFaxCapabilities).FailsIfShort(),
    Send(SubCode::ReceiveFaxPage, "AT+FDR\r").With(CmdOpt::FaxDataPhase),
    Send(SubCode::SendFaxPage, "AT+FDT\r").With(CmdOpt::FaxDataPhase),
    Send(SubCode::HangUpFax, "ATH0\r"),
    Formatted(SubCode::SetCarrierWait, "ATS7=%u\r").FailsIfShort(),
    Formatted(SubCode::SetCarrierLossDelay, "ATS10=%u\r").FailsIfShort(),
    Call<SetFaxNegotiationReports>(SubCode::SetFaxNegotiationReports).FailsIfShort(),
    Formatted(SubCode::SetFaxReception, "AT+FCR=%u\r").FailsIfShort(),
    Formatted(SubCode::SetFaxBitOrder, "AT+FBO=%u\r").FailsIfShort(),
    Call<SetFaxLocalId>(SubCode::SetFaxLocalId).FailsIfShort(),
    Call<SetFaxSession>(SubCode::SetFaxSession).FailsIfShort(),
    Formatted(SubCode::SendFaxSilence, "AT+FTS=%u\r").FailsIfShort(),
    Formatted(SubCode::AwaitFaxSilence, "AT+FRS=%u\r").FailsIfShort(),
    Formatted(SubCode::SendFaxData, "AT+FTM=%u\r").With(CmdOpt::FaxDataPhase).FailsIfShort(),
    Formatted(SubCode::ReceiveFaxData, "AT+FRM=%u\r").With(CmdOpt::FaxDataPhase).FailsIfShort(),
    Formatted(SubCode::SendFaxFrame, "AT+FTH=%u\r").With(CmdOpt::FaxDataPhase).FailsIfShort(),
    Formatted(SubCode::ReceiveFaxFrame, "AT+FRH=%u\r").With(CmdOpt::FaxDataPhase).FailsIfShort(),

    Call<AuthenticateIsim>(SubCode::AuthenticateIsim),
    Call<AccessIsim>(SubCode::AccessIsim),
    Send(SubCode::GetIsimStatus, "AT+ISIMS\r", ParseISIMS),
    Send(SubCode::GetPinCounters, "AT+CPINC?\r", ParsePinCounters),
    FromState(SubCode::GetSimCardType, ReturnSimCardType),

    Formatted(SubCode::ReadAudioTuning, "AT@AudioTune?%u,%u\r", ParseAudioTuneRead),
    Call<WriteAudioTuning>(SubCode::WriteAudioTuning),
    Send(SubCode::SaveAudioTuning, "AT@AudioTuneSave\r"),
    Formatted(SubCode::SetBandSetting, "AT+BANDSET=%u\r"),
    Send(SubCode::GetBandSetting, "AT+BANDSET?\r", ParseBandSetting),
    Call<SwitchHomeZone, true>(SubCode::HomeZoneOn),
    Call<SwitchHomeZone, false>(SubCode::HomeZoneOff),
    Send(SubCode::IsSimExpired, "AT+VKK_SIM_EXPIRED\r", ParseVKKSimExpired),
    Call<ReadPhoneInfo>(SubCode::ReadPhoneInfo),
    Send(SubCode::GetCiphering, "AT+A5X?\r", ParseA5X),

    Call<GetToolkitImage>(SubCode::GetToolkitImage),
    Send(SubCode::GetToolkitEvents, "AT+GEVL\r", ParseStkGetEVL),
    Call<SendToolkitEvent>(SubCode::SendToolkitEvent),
    Formatted(SubCode::SetToolkitTimer, "AT+GTKT=%u,%u\r"),

    Formatted(SubCode::SetTtyMode, "AT+TTYMODE=%u\r"),
    Call<SetHsdpa>(SubCode::SetHsdpa).FailsIfShort(),
    Send(SubCode::GetHsdpa, "AT+HSDPA?\r", ParseHSDPA),
    Call<AccessPhonebookFile>(SubCode::AccessPhonebookFile),
    Send(SubCode::GetPhonebookCapability, "AT+CPBC\r", ParseCPBC),
    Call<SetFieldTestMode>(SubCode::SetFieldTestMode),

    Call<VerifyPin2>(SubCode::VerifyPin2),
    Call<GetBandCapability>(SubCode::GetBandCapability).FailsIfShort(),
    Send(SubCode::GetBandRange, "AT+QBANDCAP=?\r", ParseQueryBandRange),
    Call<SetMemoryFull>(SubCode::SetMemoryFull),
    Call<SwitchModemLog>(SubCode::SwitchModemLog),
    Call<SwitchUart>(SubCode::SwitchUart),
    Call<SetFirewallList>(SubCode::SetFirewallList),
    Call<SetFirewallPrefix>(SubCode::SetFirewallPrefix),
    Call<SetIncomingFirewall>(SubCode::SetIncomingFirewall),

    Call<SendBluetoothFilter>(SubCode::SendBluetoothFilter),
    Call<GetCellInfo>(SubCode::GetCellInfo),
    Call<SetSmartRoaming>(SubCode::SetSmartRoaming),
    Call<MinimimPhoneFunction>(SubCode::SwitchRadioOff),
    Call<ChangeAllBarringPassword>(SubCode::ChangeBarringPassword),
    Call<PlayContinuousTone>(SubCode::PlayContinuousTone).FailsIfShort(),
    Send(SubCode::GetExtendedTones, "AT+QEXTONE\r", ParseQueryEXTONE),
    Call<SetForwardingIndicator>(SubCode::SetForwardingIndicator),
};

std::string CommandText(const Row& row, const InputView& input) {
    if (row.inputSize == 0) return std::string(row.text);
    std::vector<FormatArgument> arguments;
    ByteReader parameters = input.First(row.inputSize);
    for (DWORD value = 0; parameters.Read(value);) arguments.emplace_back(value);
    return FormatList(row.text, arguments);
}

HRESULT QueueRow(CRilInstanceHandle& instance, const Row& row, const InputView& input) {
    CommandSpec command{
        .text = CommandText(row, input), .api = Api::DevSpecific, .options = row.options, .parser = row.parser};
    if (HasAny(row.options, CmdOpt::FaxDataPhase)) command.timeout = kFaxPageTimeout;
    return QueueCmd(instance, std::move(command));
}

}  // namespace

HRESULT DevSpecific(CRilInstanceHandle& instance, InputView input) {
    if (!CheckInstanceAccess(instance) || !input.IsPresent()) return E_FAIL;
    SubCode code{};
    if (!input.Read(code)) return E_NOTIMPL;
    if (const auto* report = FindFieldTestReport(code)) return QueryFieldTestReport(instance, *report);

    const Row* row = std::ranges::find(kSubCodes, code, &Row::code);
    if (row == std::end(kSubCodes)) return E_NOTIMPL;
    if (input.Remaining() < row->inputSize) return row->ifShort;
    return row->handler ? row->handler(instance, input) : QueueRow(instance, *row, input);
}

}  // namespace vantor
