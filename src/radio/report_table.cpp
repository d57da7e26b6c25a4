// The unsolicited reports, in the order in which a line is tested against them.
#include "extensions/card_reader.h"
#include "extensions/cell_info.h"
#include "extensions/fax_results.h"
#include "extensions/network_identity.h"
#include "radio/extended_errors.h"
#include "radio/modem_reports.h"
#include "radio/network_lock.h"
#include "radio/registration_reports.h"
#include "radio/reject_causes.h"
#include "radio/reports.h"
#include "radio/restart.h"
#include "radio/smart_roaming.h"
#include "radio/time/network_time.h"
#include "services/calls/call_reports.h"
#include "services/calls/disconnect_cause.h"
#include "services/calls/incoming_call.h"
#include "services/calls/ring_tone.h"
#include "services/data/context_state.h"
#include "services/equipment/signal.h"
#include "services/messaging/message_reports.h"
#include "services/messaging/ussd_report.h"
#include "services/network/current_operator.h"
#include "services/network/eons.h"
#include "services/toolkit/toolkit_reports.h"

namespace vantor {
namespace {

using namespace ReportForm;

constexpr ReportRow kRows[] = {
    {"+++", ParseEscapeResult, kWakes, EndsAtCr},
    {"CONNECT 9600", ParseVerboseConnect, kWakes, EndsAtCr},
    {"+dload_entry", ParseDownloadMode, kWakes},
    {"AT-Command Interpreter ready", ParseModemStart, kQuiet, Anywhere},
    {"\r[WCDMA] ", ParseModemDebugLine, kQuiet},
    {"[WCDMA] ", IgnoreLine, kQuiet},
    {"DEBUGMSG", ParseResetRequest, kWakes, Anywhere},
    {"", ParseResultCode, kWakes, Number | EndsAtCr | AlsoReply},
    {"+FAKERING: ", ParseFakeRing, kWakes},
    {"%CPI: ", ParseCallProgressInformation, kWakes},
    {"+CREG: ", With<ParseRegistrationStatus, Notify::RegistrationStatus>, kQuiet, AlsoReply},
    {"+CGREG: ", With<ParseRegistrationStatus, Notify::GprsRegistrationStatus>, kQuiet, AlsoReply},
    {"+ZYT_DATA_ROAMING: ", ParseSmartPSRoaming, kWakes},
    {"+CRING: ", ParseExtRing, kWakes},
    {"+CR: ", ParseServiceReport, kQuiet},
    {"+CLIP: ", With<ParseRemotePartyInfo, RemoteParty::Caller>, kQuiet, AlsoReply},
    {"+COLP: ", With<ParseRemotePartyInfo, RemoteParty::ConnectedLine>, kWakes, AlsoReply},
    {"+CCWA: ", ParseCallWaitingInfo, kQuiet, AlsoReply},
    {"+CSSU: ", ParseUnsolicitedSSInfo, kWakes},
    {"+CSSI: ", ParseIntermediateSSInfo, kWakes},
    {"+CCCM: ", ParseCallMeter, kWakes},
    {"+CMT: ", ParseNewMessage, kWakes, WithPdu},
    {"+CBM: ", With<ParseMessage, Notify::BroadcastMessage>, kWakes, WithPdu},
    {"+CDS: ", With<ParseMessage, Notify::StatusReport>, kWakes, WithPdu},
    {"+CMTI: ", ParseNewMessageInSim, kWakes},
    {"+CBMI: ", With<ParseMessageInSim, Notify::BroadcastMessageInSim>, kWakes},
    {"+CDSI: ", With<ParseMessageInSim, Notify::StatusReportInSim>, kWakes},
    {"+CUSD: ", ParseUSSDInfo, kWakes, FreeText},
    {"+CHSR: ", ParseHSCSDReport, kWakes},
    {"+FWREJ: ", ParseRejectedNumber, kWakes},
    {"@ZYTCSQ: ", ParseSignalLevelNotification, kQuiet},
    {"%CSQ: ", ParseSignalQualityReport, kWakes},
    {"@ZYTDIS: ", ParseDisconnectCause, kWakes},
    {"+PB_READY", Unannounced, kQuiet},
    {"@ZYTMTCID: ", ParseIncomingCallId, kWakes},
    {"+CRREADY", ParseCardReaderReady, kQuiet},
    {"+CHZ: ", ParseHomeZone, kQuiet},
    {"@SIMLOCK: ", ParseSimLockReport, kWakes},
    {"+ZYTerror: ", ParseZYTError, kQuiet},
    {"+ZYT_DEACT", ParsePacketServiceLost, kQuiet},
    {"%CSTAT: ", ParseSimReadiness, kWakes},
    {"%CTZV: \"", ParseNetworkTimeReport, kWakes},
    {"+CGEV: ", ParsePacketDomainEvent, kWakes},
    {"+GTKI: ", With<ParseSimToolkitNotification, Notify::ToolkitCommand>, kQuiet},
    {"+GTKN: ", With<ParseSimToolkitNotification, Notify::ToolkitEvent>, kQuiet},
    {"+GTKA:", ParseSimToolkitAlert, kQuiet},
    {"+EXT ERROR: ", ParseVendorError, kWakes, EndsAtCr},
    {"+CME ERROR: ", ParseEquipmentError, kQuiet, Anywhere | EndsAtCr},
    {"+CMS ERROR: ", ParseMessageError, kQuiet, Anywhere | EndsAtCr},
    {"+PCD: ", ParseContextReport, kQuiet},
    {"+PDP_ACTIVATED", ParseFirstContextActivated, kQuiet},
    {"+PDP_DEACTIVATED", ParseFirstContextDeactivated, kQuiet},
    {"+COTA: ", ParseSimFileUpdate, kWakes},
    {"+SIM_SWITCH", ParseSimSwitch, kWakes},
    {"+SIM_INIT", Announced<Notify::SimInitialised>, kWakes},
    {"+SIM_APP_RESET", Announced<Notify::SimApplicationReset>, kWakes},
    {"+SIM_SESSION_RESET", Announced<Notify::SimSessionReset>, kWakes},
    {"+PCSCF: ", ParsePCSCFInfo, kWakes},
    {"+PSRABHS: ", ParseHighSpeedBearer, kQuiet},
    {"+FCO", Announced<Notify::FaxConnected>, kWakes},
    {"+FCI:", With<ParseFaxStationId, Notify::FaxRemoteId>, kWakes},
    {"+FIS:", With<ParseFaxSessionParams, Notify::FaxRemoteCapabilities>, kWakes},
    {"+FCS:", With<ParseFaxSessionParams, Notify::FaxSessionParameters>, kWakes},
    {"+FET:", ParseFaxPostPage, kWakes},
    {"+FHS:", ParseFaxHangup, kWakes},
    {"+FPS:", ParseFaxPageStatus, kWakes},
    {"+FTI:", With<ParseFaxStationId, Notify::FaxTransmitId>, kWakes},
    {"+FPI:", With<ParseFaxStationId, Notify::FaxPollingId>, kWakes},
    {"+ZYTCTZV: ", ParseNITZNotification, kQuiet},
    {"+ZYTCNIV: ", ParseNetworkIdentity, kQuiet},
    {"+MTVTDISC", Announced<Notify::VideoCallDisconnected, 1>, kQuiet},
    {"+ZYTCUSD: ", ParseVendorUssd, kQuiet},
    {"+2GNCELL: ", Parse2GNCellNotification, kQuiet},
    {"+3GNCELL: ", Parse3GNCellNotification, kQuiet},
};

}  // namespace

constinit const std::span<const ReportRow> kReports = kRows;

}  // namespace vantor
