// The driver's error codes: 0x81 in the top byte, the class in bits 8 to 15 and the number in bits 0 to 7.
#pragma once

#include "vantor/types.h"

namespace vantor {

namespace Error {

// Equipment and SIM errors (+CME ERROR, 3GPP TS 27.007 clause 9.2).
inline constexpr HRESULT PhoneFailure = 0x81000501;
inline constexpr HRESULT NoConnection = 0x81000502;
inline constexpr HRESULT LinkReserved = 0x81000503;
inline constexpr HRESULT OperationNotAllowed = 0x81000704;
inline constexpr HRESULT OperationNotSupported = 0x81000705;
inline constexpr HRESULT PhSimPinRequired = 0x81000106;
inline constexpr HRESULT PhFsimPinRequired = 0x81000107;
inline constexpr HRESULT PhFsimPukRequired = 0x81000108;
inline constexpr HRESULT SimNotInserted = 0x81000209;
inline constexpr HRESULT SimPinRequired = 0x8100010A;
inline constexpr HRESULT SimPukRequired = 0x8100010B;
inline constexpr HRESULT SimFailure = 0x8100020C;
inline constexpr HRESULT SimBusy = 0x8100020D;
inline constexpr HRESULT SimWrong = 0x8100020E;
inline constexpr HRESULT IncorrectPassword = 0x8100010F;
inline constexpr HRESULT SimPin2Required = 0x81000110;
inline constexpr HRESULT SimPuk2Required = 0x81000111;
inline constexpr HRESULT MemoryFull = 0x81000912;
inline constexpr HRESULT InvalidIndex = 0x81000913;
inline constexpr HRESULT NotFound = 0x81000914;
inline constexpr HRESULT MemoryFailure = 0x81000915;
inline constexpr HRESULT TextTooLong = 0x81000816;
inline constexpr HRESULT InvalidText = 0x81000817;
inline constexpr HRESULT DialStringTooLong = 0x81000818;
inline constexpr HRESULT InvalidDialString = 0x81000819;
inline constexpr HRESULT NoNetworkService = 0x8100031A;
inline constexpr HRESULT NetworkTimeout = 0x8100041B;
inline constexpr HRESULT EmergencyCallsOnly = 0x8100031C;
inline constexpr HRESULT NetworkPinRequired = 0x8100011D;
inline constexpr HRESULT NetworkPukRequired = 0x8100011E;
inline constexpr HRESULT SubsetPinRequired = 0x8100011F;
inline constexpr HRESULT SubsetPukRequired = 0x81000120;
inline constexpr HRESULT ProviderPinRequired = 0x81000121;
inline constexpr HRESULT ProviderPukRequired = 0x81000122;
inline constexpr HRESULT CorporatePinRequired = 0x81000123;
inline constexpr HRESULT CorporatePukRequired = 0x81000124;
inline constexpr HRESULT Vendor350 = 0x810000F0;
inline constexpr HRESULT Vendor351 = 0x810000F1;
inline constexpr HRESULT Vendor352 = 0x810000F2;
inline constexpr HRESULT Vendor353 = 0x810000F3;
inline constexpr HRESULT Vendor354 = 0x810000F4;
inline constexpr HRESULT Vendor355 = 0x810000F5;
inline constexpr HRESULT Vendor356 = 0x810000F6;
inline constexpr HRESULT ModemInitialising = 0x81000056;

// Packet-domain errors (+CME ERROR).
inline constexpr HRESULT IllegalMs = 0x81000E61;
inline constexpr HRESULT IllegalMe = 0x81000E62;
inline constexpr HRESULT GprsNotAllowed = 0x81000E63;
inline constexpr HRESULT PlmnNotAllowed = 0x81000E64;
inline constexpr HRESULT LocationAreaNotAllowed = 0x81000E65;
inline constexpr HRESULT RoamingNotAllowed = 0x81000E66;
inline constexpr HRESULT ServiceOptionNotSupported = 0x81000E67;
inline constexpr HRESULT ServiceOptionNotSubscribed = 0x81000E68;
inline constexpr HRESULT ServiceOptionOutOfOrder = 0x81000E69;
inline constexpr HRESULT PdpAuthenticationFailed = 0x81000E6A;
inline constexpr HRESULT InvalidMobileClass = 0x81000E6B;
inline constexpr HRESULT UnspecifiedGprsError = 0x81000E6C;

// Message errors (+CMS ERROR; 3GPP TS 24.011 annex E, TS 23.040 clause 9.2.3.22, TS 27.005 clause 3.2.5).
inline constexpr HRESULT UnassignedNumber = 0x81000B3F;
inline constexpr HRESULT OperatorBarring = 0x81000340;
inline constexpr HRESULT CallBarred = 0x81000341;
inline constexpr HRESULT TransferRejected = 0x81000B42;
inline constexpr HRESULT DestinationOutOfService = 0x81000B43;
inline constexpr HRESULT UnidentifiedSubscriber = 0x81000344;
inline constexpr HRESULT FacilityRejected = 0x81000645;
inline constexpr HRESULT UnknownSubscriber = 0x81000346;
inline constexpr HRESULT NetworkOutOfOrder = 0x81000447;
inline constexpr HRESULT TemporaryFailure = 0x81000448;
inline constexpr HRESULT Congestion = 0x81000449;
inline constexpr HRESULT ResourcesUnavailable = 0x8100004A;
inline constexpr HRESULT FacilityNotSubscribed = 0x8100064B;
inline constexpr HRESULT FacilityNotImplemented = 0x8100064C;
inline constexpr HRESULT InvalidMessageReference = 0x8100084D;
inline constexpr HRESULT InvalidMessage = 0x8100084E;
inline constexpr HRESULT InvalidMandatoryInfo = 0x8100084F;
inline constexpr HRESULT MessageTypeNotImplemented = 0x81000650;
inline constexpr HRESULT MessageNotCompatible = 0x81000651;
inline constexpr HRESULT ElementNotImplemented = 0x81000652;
inline constexpr HRESULT ProtocolError = 0x81000453;
inline constexpr HRESULT InterworkingError = 0x81000454;
inline constexpr HRESULT TelematicUnsupported = 0x81000625;
inline constexpr HRESULT Type0Unsupported = 0x81000A26;
inline constexpr HRESULT CannotReplaceMessage = 0x81000A27;
inline constexpr HRESULT UnspecifiedPidError = 0x81000A28;
inline constexpr HRESULT CodingUnsupported = 0x81000A29;
inline constexpr HRESULT ClassUnsupported = 0x81000A2A;
inline constexpr HRESULT UnspecifiedDcsError = 0x81000A2B;
inline constexpr HRESULT CommandNotActioned = 0x81000A2C;
inline constexpr HRESULT CommandUnsupported = 0x81000A2D;
inline constexpr HRESULT UnspecifiedCommandError = 0x81000A2E;
inline constexpr HRESULT TpduUnsupported = 0x81000A2F;
inline constexpr HRESULT CentreBusy = 0x81000A30;
inline constexpr HRESULT NoCentreSubscription = 0x81000A31;
inline constexpr HRESULT CentreFailure = 0x81000A32;
inline constexpr HRESULT InvalidSmeAddress = 0x81000A33;
inline constexpr HRESULT DestinationBarred = 0x81000A34;
inline constexpr HRESULT DuplicateRejected = 0x81000A35;
inline constexpr HRESULT ValidityFormatUnsupported = 0x81000A36;
inline constexpr HRESULT ValidityUnsupported = 0x81000A37;
inline constexpr HRESULT SimMessageStorageFull = 0x81000938;
inline constexpr HRESULT NoSimMessageStorage = 0x81000239;
inline constexpr HRESULT ToolkitBusy = 0x8100023A;
inline constexpr HRESULT SimDownloadError = 0x8100023B;
inline constexpr HRESULT MessageServiceReserved = 0x8100063C;
inline constexpr HRESULT InvalidMessageParameter = 0x8100083D;
inline constexpr HRESULT UnknownCentreAddress = 0x81000A3E;
inline constexpr HRESULT LowerLayerFailure = 0x81000455;
inline constexpr HRESULT MessageBlockedBySim = 0x81000258;

// The driver's own.
inline constexpr HRESULT TimedOut = 0x81000057;
inline constexpr HRESULT Cancelled = 0x81000058;
inline constexpr HRESULT NoOperator = 0x8100065A;
inline constexpr HRESULT SimSecurityFailure = 0x8100005C;
inline constexpr HRESULT InitialisationFailed = 0x8100005D;
inline constexpr HRESULT ModemRestarted = 0x8100006D;
inline constexpr HRESULT NoReplyToDial = 0x8100035B;
inline constexpr HRESULT RadioOff = 0x81000D60;

}  // namespace Error

// The error says that the SIM is absent, faulty or busy.
constexpr bool IsSimError(HRESULT error) {
    constexpr DWORD kSimClass = 2;
    return (static_cast<DWORD>(error) >> 8 & 0xFF) == kSimClass;
}

}  // namespace vantor
