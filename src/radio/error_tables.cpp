#include "radio/error_tables.h"

#include "core/util/value_map.h"

namespace vantor {
namespace {

using ErrorRow = Mapping<DWORD, HRESULT>;

constexpr ErrorRow kEquipmentErrors[] = {
    {0, Error::PhoneFailure},
    {1, Error::NoConnection},
    {2, Error::LinkReserved},
    {3, Error::OperationNotAllowed},
    {4, Error::OperationNotSupported},
    {5, Error::PhSimPinRequired},
    {6, Error::PhFsimPinRequired},
    {7, Error::PhFsimPukRequired},
    {10, Error::SimNotInserted},
    {11, Error::SimPinRequired},
    {12, Error::SimPukRequired},
    {13, Error::SimFailure},
    {14, Error::SimBusy},
    {15, Error::SimWrong},
    {16, Error::IncorrectPassword},
    {17, Error::SimPin2Required},
    {18, Error::SimPuk2Required},
    {20, Error::MemoryFull},
    {21, Error::InvalidIndex},
    {22, Error::NotFound},
    {23, Error::MemoryFailure},
    {24, Error::TextTooLong},
    {25, Error::InvalidText},
    {26, Error::DialStringTooLong},
    {27, Error::InvalidDialString},
    {30, Error::NoNetworkService},
    {31, Error::NetworkTimeout},
    {32, Error::EmergencyCallsOnly},
    {40, Error::NetworkPinRequired},
    {41, Error::NetworkPukRequired},
    {42, Error::SubsetPinRequired},
    {43, Error::SubsetPukRequired},
    {44, Error::ProviderPinRequired},
    {45, Error::ProviderPukRequired},
    {46, Error::CorporatePinRequired},
    {47, Error::CorporatePukRequired},
    {100, Error::PhoneFailure},
    {257, Error::OperationNotAllowed},
    {350, Error::Vendor350},
    {351, Error::Vendor351},
    {352, Error::Vendor352},
    {353, Error::Vendor353},
    {354, Error::Vendor354},
    {355, Error::Vendor355},
    {356, Error::Vendor356},
    {512, Error::TimedOut},
    {515, Error::ModemInitialising},
};

constexpr ErrorRow kPacketErrors[] = {
    {103, Error::IllegalMs},
    {106, Error::IllegalMe},
    {107, Error::GprsNotAllowed},
    {111, Error::PlmnNotAllowed},
    {112, Error::LocationAreaNotAllowed},
    {113, Error::RoamingNotAllowed},
    {132, Error::ServiceOptionNotSupported},
    {133, Error::ServiceOptionNotSubscribed},
    {134, Error::ServiceOptionOutOfOrder},
    {148, Error::UnspecifiedGprsError},
    {149, Error::PdpAuthenticationFailed},
    {150, Error::InvalidMobileClass},
};

constexpr ErrorRow kMessageErrors[] = {
    {1, Error::UnassignedNumber},
    {8, Error::OperatorBarring},
    {10, Error::CallBarred},
    {21, Error::TransferRejected},
    {27, Error::DestinationOutOfService},
    {28, Error::UnidentifiedSubscriber},
    {29, Error::FacilityRejected},
    {30, Error::UnknownSubscriber},
    {38, Error::NetworkOutOfOrder},
    {41, Error::TemporaryFailure},
    {42, Error::Congestion},
    {43, Error::ResourcesUnavailable},
    {50, Error::FacilityNotSubscribed},
    {69, Error::FacilityNotImplemented},
    {81, Error::InvalidMessageReference},
    {95, Error::InvalidMessage},
    {96, Error::InvalidMandatoryInfo},
    {97, Error::MessageTypeNotImplemented},
    {98, Error::MessageNotCompatible},
    {99, Error::ElementNotImplemented},
    {111, Error::ProtocolError},
    {127, Error::InterworkingError},
    {128, Error::TelematicUnsupported},
    {129, Error::Type0Unsupported},
    {130, Error::CannotReplaceMessage},
    {143, Error::UnspecifiedPidError},
    {144, Error::CodingUnsupported},
    {145, Error::ClassUnsupported},
    {159, Error::UnspecifiedDcsError},
    {160, Error::CommandNotActioned},
    {161, Error::CommandUnsupported},
    {175, Error::UnspecifiedCommandError},
    {176, Error::TpduUnsupported},
    {192, Error::CentreBusy},
    {193, Error::NoCentreSubscription},
    {194, Error::CentreFailure},
    {195, Error::InvalidSmeAddress},
    {196, Error::DestinationBarred},
    {197, Error::DuplicateRejected},
    {198, Error::ValidityFormatUnsupported},
    {199, Error::ValidityUnsupported},
    {208, Error::SimMessageStorageFull},
    {209, Error::NoSimMessageStorage},
    {210, Error::PhoneFailure},
    {211, Error::MemoryFull},
    {212, Error::ToolkitBusy},
    {213, Error::SimDownloadError},
    {300, Error::PhoneFailure},
    {301, Error::MessageServiceReserved},
    {302, Error::OperationNotAllowed},
    {303, Error::OperationNotSupported},
    {304, Error::InvalidMessageParameter},
    {305, Error::InvalidMessageParameter},
    {310, Error::SimNotInserted},
    {311, Error::SimPinRequired},
    {312, Error::PhSimPinRequired},
    {313, Error::SimFailure},
    {314, Error::SimBusy},
    {315, Error::SimWrong},
    {316, Error::SimPukRequired},
    {317, Error::SimPin2Required},
    {318, Error::SimPuk2Required},
    {320, Error::MemoryFailure},
    {321, Error::InvalidIndex},
    {322, Error::MemoryFull},
    {330, Error::UnknownCentreAddress},
    {331, Error::NoNetworkService},
    {332, Error::NetworkTimeout},
    {512, Error::LowerLayerFailure},
    {513, Error::LowerLayerFailure},
    {514, Error::LowerLayerFailure},
    {515, Error::ModemInitialising},
    {600, Error::MessageBlockedBySim},
};

}  // namespace

HRESULT EquipmentErrorCode(DWORD number) {
    return ToClient(kEquipmentErrors, number).value_or(ToClient(kPacketErrors, number).value_or(E_FAIL));
}

HRESULT MessageErrorCode(DWORD number) {
    return ToClient(kMessageErrors, number).value_or(E_FAIL);
}

// The modem's complaints about a command's syntax; 5 to 11 concern the dial string.
HRESULT VendorErrorCode(DWORD number) {
    const auto value = static_cast<LONG>(number);
    if (value >= 5 && value <= 11) return Error::InvalidDialString;
    return value >= -1 && value <= 14 ? Error::OperationNotAllowed : E_FAIL;
}

}  // namespace vantor
