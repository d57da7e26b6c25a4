#include "radio/extended_errors.h"

#include "core/sender.h"
#include "core/util/debug_log.h"
#include "extensions/card_reader.h"
#include "radio/error_tables.h"
#include "radio/init_strings.h"
#include "radio/reject_causes.h"
#include "radio/sim_state.h"
#include "radio/user_message.h"
#include "services/sim/barring.h"
#include "services/sim/pin.h"

namespace vantor {
namespace {

constexpr DWORD kVendorSimWrong = 154;
constexpr DWORD kSimWrong = 15;

constexpr Mapping<HRESULT, DWORD> kPopUpMessages[] = {
    {Error::SimMessageStorageFull, 1},
    {Error::MessageBlockedBySim, 60},
};

std::optional<DWORD> ReadErrorNumber(Cursor& line, ExtendedErrorKind kind) {
    DWORD number = 0;
    if (kind != ExtendedErrorKind::Ext) return line.ReadDecimal(number) ? std::optional{number} : std::nullopt;
    LONG signedNumber = 0;
    return line.ReadSignedDecimal(signedNumber) ? std::optional<DWORD>{signedNumber} : std::nullopt;
}

// One operator wants its phones to give up on these at once, as they do when the service is not implemented.
HRESULT FoldRejections(DWORD number, HRESULT error) {
    if (!g_fCauseNoCLIEM || !IsOneOf(error, Error::TransferRejected, Error::NetworkOutOfOrder, Error::Type0Unsupported,
                                     Error::CentreBusy, Error::NoCentreSubscription)) {
        return error;
    }
    DebugPrint("[RIL] CMS ERROR: %d workaround as +CME ERROR: 69", number);
    return Error::FacilityNotImplemented;
}

// Makes the response the final ERROR and gives the number. A line without one is ignored.
std::optional<DWORD> ParseExtError(CResponse& response, Cursor& line, ExtendedErrorKind kind,
                                   HRESULT (*codeOf)(DWORD)) {
    auto number = ReadErrorNumber(line, kind);
    if (!number) {
        response.SkipLines(1, line);
        return std::nullopt;
    }
    if (number == kVendorSimWrong) number = kSimWrong;
    number = FakeSimBusy(*number);

    const HRESULT error = IsBarringPasswordLocked(*number) ? E_FAIL : FoldRejections(*number, codeOf(*number));
    if (error == Error::SimPukRequired) UpdateSIMState(error);
    response.MakeErrorResult(error);
    response.unsolicited = response.ignored = ToClient(kPopUpMessages, error).has_value();
    SetLastExtendedError(kind, *number);
    return number;
}

}  // namespace

bool ParseEquipmentError(CResponse& response, Cursor& line) {
    const auto number = ParseExtError(response, line, ExtendedErrorKind::Cme, EquipmentErrorCode);
    if (number) NoteBlockedPin(*number);
    ExcuseImplicitDetach(response);
    return true;
}

bool ParseMessageError(CResponse& response, Cursor& line) {
    ParseExtError(response, line, ExtendedErrorKind::Cms, MessageErrorCode);
    return true;
}

bool ParseVendorError(CResponse& response, Cursor& line) {
    ParseExtError(response, line, ExtendedErrorKind::Ext, VendorErrorCode);
    return true;
}

void ShowErrorPopUp(const CResponse& response) {
    if (const auto message = ToClient(kPopUpMessages, response.GetErrorCode())) ShowUserMessage(*message);
}

}  // namespace vantor
