// The telephony requests: the code, what its input must look like, and its handler.
#include "core/dispatch.h"
#include "extensions/audio.h"
#include "extensions/dev_specific.h"
#include "radio/registration_reports.h"
#include "services/calls/alternate_line.h"
#include "services/calls/call_control.h"
#include "services/calls/call_list.h"
#include "services/calls/call_waiting.h"
#include "services/calls/caller_id.h"
#include "services/calls/charge.h"
#include "services/calls/closed_group.h"
#include "services/calls/dtmf.h"
#include "services/calls/forwarding.h"
#include "services/calls/ussd.h"
#include "services/capabilities/capabilities.h"
#include "services/data/circuit_data.h"
#include "services/data/data_ports.h"
#include "services/data/packet_contexts.h"
#include "services/data/packet_service.h"
#include "services/data/quality_of_service.h"
#include "services/equipment/equipment.h"
#include "services/equipment/serving_cell.h"
#include "services/equipment/signal.h"
#include "services/messaging/broadcast_config.h"
#include "services/messaging/language_tables.h"
#include "services/messaging/message_options.h"
#include "services/messaging/message_requests.h"
#include "services/network/current_operator.h"
#include "services/network/network_selection.h"
#include "services/network/operator_lists.h"
#include "services/network/operator_table.h"
#include "services/network/subscriber_numbers.h"
#include "services/phonebook/phonebook.h"
#include "services/sim/barring.h"
#include "services/sim/card_commands.h"
#include "services/sim/pin.h"
#include "services/sim/sim_file_requests.h"
#include "services/sim/subscriber.h"
#include "services/toolkit/toolkit_requests.h"

namespace vantor {
namespace {

constexpr RequestRow kRows[] = {
    Request<RILDrv_GetSubscriberNumbers>(Ioctl::GetSubscriberNumbers),
    Request<RILDrv_GetOperatorList>(Ioctl::GetOperatorList),
    Request<RILDrv_GetPreferredOperatorList>(Ioctl::GetPreferredOperatorList, Exactly(4)),
    Request<RILDrv_AddPreferredOperator>(Ioctl::AddPreferredOperator, Exactly(84)),
    Request<RILDrv_RemovePreferredOperator>(Ioctl::RemovePreferredOperator, Exactly(4)),
    Request<RILDrv_GetCurrentOperator>(Ioctl::GetCurrentOperator, Exactly(4)),
    Request<RegisterOnNetwork>(Ioctl::RegisterOnNetwork, Exactly(84)),
    Request<UnregisterFromNetwork>(Ioctl::UnregisterFromNetwork),
    Request<RILDrv_GetRegistrationStatus>(Ioctl::GetRegistrationStatus),
    Request<RILDrv_GetCallerIdSettings>(Ioctl::GetCallerIdSettings),
    Request<RILDrv_SetCallerIdStatus>(Ioctl::SetCallerIdStatus, Exactly(4)),
    Request<RILDrv_GetHideIdSettings>(Ioctl::GetHideIdSettings),
    Request<RILDrv_SetHideIdStatus>(Ioctl::SetHideIdStatus, Exactly(4)),
    Request<RILDrv_GetDialedIdSettings>(Ioctl::GetDialedIdSettings),
    Request<RILDrv_SetDialedIdStatus>(Ioctl::SetDialedIdStatus, Exactly(4)),
    Request<RILDrv_GetClosedGroupSettings>(Ioctl::GetClosedGroupSettings),
    Request<RILDrv_SetClosedGroupSettings>(Ioctl::SetClosedGroupSettings, Exactly(20)),
    Request<RILDrv_GetCallForwardingSettings>(Ioctl::GetCallForwardingSettings, Exactly(8)),
    Request<RILDrv_AddCallForwarding>(Ioctl::AddCallForwarding, Exactly(1076)),
    Request<RILDrv_RemoveCallForwarding>(Ioctl::RemoveCallForwarding, Exactly(8)),
    Request<RILDrv_SetCallForwardingStatus>(Ioctl::SetCallForwardingStatus, Exactly(12)),
    Request<RILDrv_GetCallWaitingSettings>(Ioctl::GetCallWaitingSettings, Exactly(4)),
    Request<RILDrv_SetCallWaitingStatus>(Ioctl::SetCallWaitingStatus, Exactly(8)),
    Request<RILDrv_SendSupServiceData>(Ioctl::SendSupServiceData, AtLeast(0)),
    Request<RILDrv_CancelSupServiceDataSession>(Ioctl::CancelSupServiceDataSession),
    Request<RILDrv_Dial>(Ioctl::Dial, Exactly(264)),
    Request<RILDrv_Answer>(Ioctl::Answer),
    Request<RILDrv_Hangup>(Ioctl::Hangup),
    Request<RILDrv_SendDTMF>(Ioctl::SendDTMF, AtLeast(0)),
    Request<RILDrv_GetCallList>(Ioctl::GetCallList),
    Request<ManageCalls>(Ioctl::ManageCalls, Exactly(8)),
    Request<RILDrv_TransferCall>(Ioctl::TransferCall, Exactly(1056)),
    Request<RILDrv_GetLineStatus>(Ioctl::GetLineStatus),
    Request<RILDrv_GetAudioGain>(Ioctl::GetAudioGain),
    Request<RILDrv_SetAudioGain>(Ioctl::SetAudioGain, Exactly(16)),
    Request<RILDrv_SetAudioDevices>(Ioctl::SetAudioDevices, Exactly(16)),
    Request<RILDrv_GetAudioMuting>(Ioctl::GetAudioMuting),
    Request<RILDrv_SetAudioMuting>(Ioctl::SetAudioMuting, Exactly(4)),
    Request<RILDrv_GetHSCSDOptions>(Ioctl::GetHSCSDOptions),
    Request<RILDrv_SetHSCSDOptions>(Ioctl::SetHSCSDOptions, Exactly(36)),
    Request<RILDrv_GetHSCSDCallSettings>(Ioctl::GetHSCSDCallSettings),
    Request<RILDrv_GetDataCompression>(Ioctl::GetDataCompression),
    Request<RILDrv_SetDataCompression>(Ioctl::SetDataCompression, Exactly(24)),
    Request<RILDrv_GetErrorCorrection>(Ioctl::GetErrorCorrection),
    Request<RILDrv_SetErrorCorrection>(Ioctl::SetErrorCorrection, Exactly(20)),
    Request<RILDrv_GetBearerServiceOptions>(Ioctl::GetBearerServiceOptions),
    Request<RILDrv_SetBearerServiceOptions>(Ioctl::SetBearerServiceOptions, Exactly(20)),
    Request<RILDrv_GetRLPOptions>(Ioctl::GetRLPOptions),
    Request<RILDrv_SetRLPOptions>(Ioctl::SetRLPOptions, Exactly(32)),
    Request<RILDrv_GetMsgServiceOptions>(Ioctl::GetMsgServiceOptions),
    Request<RILDrv_SetMsgServiceOptions>(Ioctl::SetMsgServiceOptions, Exactly(52)),
    Request<RILDrv_GetMsgConfig>(Ioctl::GetMsgConfig),
    Request<RILDrv_SetMsgConfig>(Ioctl::SetMsgConfig, Exactly(536)),
    Request<RILDrv_ReadMsg>(Ioctl::ReadMsg, Exactly(4)),
    Request<RILDrv_DeleteMsg>(Ioctl::DeleteMsg, Exactly(4)),
    Request<RILDrv_WriteMsg>(Ioctl::WriteMsg, Exactly(2760)),
    Request<RILDrv_SendMsg>(Ioctl::SendMsg, Exactly(2760)),
    Request<RILDrv_SendStoredMsg>(Ioctl::SendStoredMsg, Exactly(8)),
    Request<RILDrv_SendMsgAcknowledgement>(Ioctl::SendMsgAcknowledgement, Exactly(4)),
    Request<RILDrv_GetUserIdentity>(Ioctl::GetUserIdentity),
    Request<RILDrv_GetPhoneLockedState>(Ioctl::GetPhoneLockedState),
    Request<RILDrv_UnlockPhone>(Ioctl::UnlockPhone, Exactly(516)),
    Request<RILDrv_GetLockingStatus>(Ioctl::GetLockingStatus, Exactly(264)),
    Request<RILDrv_SetLockingStatus>(Ioctl::SetLockingStatus, Exactly(268)),
    Request<RILDrv_ChangeLockingPassword>(Ioctl::ChangeLockingPassword, Exactly(520)),
    Request<RILDrv_GetCallBarringStatus>(Ioctl::GetCallBarringStatus, Exactly(268)),
    Request<SetCallBarringStatus>(Ioctl::SetCallBarringStatus, Exactly(272)),
    Request<RILDrv_ChangeCallBarringPassword>(Ioctl::ChangeCallBarringPassword, Exactly(516)),
    Request<RILDrv_GetEquipmentInfo>(Ioctl::GetEquipmentInfo),
    Request<RILDrv_GetEquipmentState>(Ioctl::GetEquipmentState),
    Request<RILDrv_SetEquipmentState>(Ioctl::SetEquipmentState, Exactly(4)),
    Request<RILDrv_GetPhonebookOptions>(Ioctl::GetPhonebookOptions),
    Request<RILDrv_SetPhonebookOptions>(Ioctl::SetPhonebookOptions, Exactly(20)),
    Request<RILDrv_ReadPhonebookEntries>(Ioctl::ReadPhonebookEntries, Exactly(8)),
    Request<RILDrv_WritePhonebookEntry>(Ioctl::WritePhonebookEntry, Exactly(1052)),
    Request<RILDrv_DeletePhonebookEntry>(Ioctl::DeletePhonebookEntry, Exactly(4)),
    Request<RILDrv_SendSimCmd>(Ioctl::SendSimCmd, AtLeast(0)),
    Request<RILDrv_SendRestrictedSimCmd>(Ioctl::SendRestrictedSimCmd, AtLeast(28)),
    Request<GetSimRecordStatus>(Ioctl::GetSimRecordStatus, Exactly(4)),
    Request<GetSimToolkitProfile>(Ioctl::GetSimToolkitProfile),
    Request<SetSimToolkitProfile>(Ioctl::SetSimToolkitProfile, AtLeast(0)),
    Request<RILDrv_SendSimToolkitEnvelopeCmd>(Ioctl::SendSimToolkitEnvelopeCmd, AtLeast(0)),
    Request<SendSimToolkitCmdResponse>(Ioctl::SendSimToolkitCmdResponse, AtLeast(0)),
    Request<RILDrv_TerminateSimToolkitSession>(Ioctl::TerminateSimToolkitSession, Exactly(4)),
    Request<RILDrv_GetCostInfo>(Ioctl::GetCostInfo),
    Request<RILDrv_SetCostInfo>(Ioctl::SetCostInfo, Exactly(796)),
    Request<RILDrv_GetSignalQuality>(Ioctl::GetSignalQuality),
    Request<RILDrv_GetCellTowerInfo>(Ioctl::GetCellTowerInfo),
    Request<DevSpecific>(Ioctl::DevSpecific, AtLeast(0)),
    Request<RILDrv_GetDevCaps>(Ioctl::GetDevCaps, Exactly(4)),
    Request<RILDrv_SendUssdHook>(Ioctl::SendUssdHook, Exactly(4)),
    Request<RILDrv_SendUssdServiceCode>(Ioctl::SendUssdServiceCode, Exactly(4)),
    Request<RILDrv_GetGPRSContextList>(Ioctl::GetGPRSContextList),
    Request<RILDrv_SetGPRSContext>(Ioctl::SetGPRSContext, AtLeast(284)),
    Request<RILDrv_DeleteGPRSContext>(Ioctl::DeleteGPRSContext, Exactly(4)),
    Request<RILDrv_GetRequestedQualityOfServiceList>(Ioctl::GetRequestedQualityOfServiceList),
    Request<RILDrv_SetRequestedQualityOfService>(Ioctl::SetRequestedQualityOfService, Exactly(32)),
    Request<RILDrv_DeleteRequestedQualityOfService>(Ioctl::DeleteRequestedQualityOfService, Exactly(4)),
    Request<RILDrv_GetMinimumQualityOfServiceList>(Ioctl::GetMinimumQualityOfServiceList),
    Request<RILDrv_SetMinimumQualityOfService>(Ioctl::SetMinimumQualityOfService, Exactly(32)),
    Request<RILDrv_DeleteMinimumQualityOfService>(Ioctl::DeleteMinimumQualityOfService, Exactly(4)),
    Request<RILDrv_SetGPRSAttached>(Ioctl::SetGPRSAttached, Exactly(4)),
    Request<RILDrv_GetGPRSAttached>(Ioctl::GetGPRSAttached),
    Request<RILDrv_SetGPRSContextActivated>(Ioctl::SetGPRSContextActivated, Exactly(8)),
    Request<RILDrv_GetGPRSContextActivatedList>(Ioctl::GetGPRSContextActivatedList),
    Request<RILDrv_EnterGPRSDataMode>(Ioctl::EnterGPRSDataMode, AbsentOrAtLeast(12)),
    Request<RILDrv_GetGPRSAddress>(Ioctl::GetGPRSAddress, Exactly(4)),
    Request<RILDrv_GPRSAnswer>(Ioctl::GPRSAnswer, AtLeast(16)),
    Request<RILDrv_GetGPRSRegistrationStatus>(Ioctl::GetGPRSRegistrationStatus),
    Request<RILDrv_GetGPRSClass>(Ioctl::GetGPRSClass),
    Request<RILDrv_SetGPRSClass>(Ioctl::SetGPRSClass, Exactly(4)),
    Request<RILDrv_GetMOSMSService>(Ioctl::GetMOSMSService),
    Request<RILDrv_SetMOSMSService>(Ioctl::SetMOSMSService, Exactly(4)),
    Request<RILDrv_GetCellBroadcastMsgConfig>(Ioctl::GetCellBroadcastMsgConfig),
    Request<RILDrv_SetCellBroadcastMsgConfig>(Ioctl::SetCellBroadcastMsgConfig, AbsentOrAtLeast(16)),
    Request<RILDrv_GetCurrentAddressId>(Ioctl::GetCurrentAddressId),
    Request<RILDrv_SetCurrentAddressId>(Ioctl::SetCurrentAddressId, Exactly(4)),
    Request<RILDrv_GetCurrentSystemType>(Ioctl::GetCurrentSystemType),
    Request<RILDrv_GetAllOperatorsList>(Ioctl::GetAllOperatorsList),
    Request<RILDrv_SetDataPortOwner>(Ioctl::SetDataPortOwner, Exactly(4)),
    Request<RILDrv_UnsupportedPortRequest>(Ioctl::UnsupportedPortRequest, AtLeast(0)),
    Request<RILDrv_GetATR>(Ioctl::GetATR),
    Request<RILDrv_SendSimToolkitEventDownload>(Ioctl::SendSimToolkitEventDownload, AtLeast(4)),
    Request<RILDrv_UnsupportedRequest>(Ioctl::UnsupportedRequest, AtLeast(0)),
    Request<RILDrv_ChangeCallBarringPasswordEX>(Ioctl::ChangeCallBarringPasswordEX, Exactly(772)),
    Request<RILDrv_GetSMSNLTableList>(Ioctl::GetSMSNLTableList),
    Request<RILDrv_DisableStatusReports>(Ioctl::DisableStatusReports),
    Request<RILDrv_EnableStatusReports>(Ioctl::EnableStatusReports),

    // What the platform may ask and this modem cannot do.
    NotImplemented(Ioctl::Unused094, Exactly(4)),
    NotImplemented(Ioctl::Unused0B8),
    NotImplemented(Ioctl::Unused188),
    NotImplemented(Ioctl::Unused1AC),
    NotImplemented(Ioctl::Unused1B0, Exactly(4)),
    NotImplemented(Ioctl::Unused1CC),
    NotImplemented(Ioctl::Unused23C),
    NotImplemented(Ioctl::Unused240),
    NotImplemented(Ioctl::Unused24C, Exactly(528)),
    NotImplemented(Ioctl::Unused250),
    NotImplemented(Ioctl::Unused254, Exactly(4)),
    NotImplemented(Ioctl::Unused258),
    NotImplemented(Ioctl::Unused25C, Exactly(4)),
    NotImplemented(Ioctl::Unused260),
    NotImplemented(Ioctl::Unused264),
    NotImplemented(Ioctl::Unused274, AtLeast(20)),
    NotImplemented(Ioctl::Unused278, AtLeast(20)),
    NotImplemented(Ioctl::Unused27C, Exactly(548)),
    NotImplemented(Ioctl::Unused280),
    NotImplemented(Ioctl::Unused284),
};

}  // namespace

constinit const std::span<const RequestRow> kRequests = kRows;

}  // namespace vantor
