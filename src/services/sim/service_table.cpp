#include "services/sim/service_table.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/sim_state.h"
#include "services/sim/home_network.h"
#include "services/sim/sim_response.h"

namespace vantor {

std::atomic<DWORD> SIMSupportFlag = 0;
const StartsAfresh kFreshStart(SIMSupportFlag);

namespace {

// Its plain SIMs have an EF_DIR.
constexpr DWORD kCphsOnlyNetworkCode = 46688;

struct Service {
    DWORD flag;
    DWORD inUsimTable;  // 3GPP TS 31.102 clause 4.2.8
    DWORD inSimTable;   // 3GPP TS 51.011 clause 10.3.7
};

constexpr Service kCphsSuccessors[] = {
    {SimSupport::MBDN, 47, 53}, {SimSupport::MWIS, 48, 54}, {SimSupport::CFIS, 49, 55}};

// Services count from 1. A USIM has one bit for each; a SIM has two, "allocated" and "activated".
bool Offers(ByteView table, DWORD service, DWORD bitsPerService) {
    const DWORD firstBit = (service - 1) * bitsPerService;
    return HasAll(ByteAt(table, firstBit / 8).value_or(0) >> firstBit % 8, (1U << bitsPerService) - 1);
}

}  // namespace

bool CardMayHaveCphsSuccessors() {
    return IsOneOf(g_dwSimCardType.load(), SimCardType::Usim, SimCardType::UsimWithSimServiceTable);
}

void LearnCphsSuccessors(ByteView table) {
    if (table.empty() || !CardMayHaveCphsSuccessors()) return;
    const bool isUsimTable = g_dwSimCardType == SimCardType::Usim;
    for (const Service& service : kCphsSuccessors) {
        if (isUsimTable ? Offers(table, service.inUsimTable, 1) : Offers(table, service.inSimTable, 2)) {
            SIMSupportFlag |= service.flag;
        } else {
            SIMSupportFlag &= ~service.flag;
        }
    }
}

FakeReply HideApplicationDirectory(const CCommand& command) {
    if (command.api != Api::GetSimRecordStatus || !command.text.starts_with("AT+CRSM=192,12032,0,0,15\r")) {
        return std::nullopt;
    }
    if (g_dwSimCardType == SimCardType::Sim && g_dwImsiPlmnCode == kCphsOnlyNetworkCode) {
        DebugPrint("CommandThread: Fake +CRSM: 148,4 for AT+CRSM=192,12032,0,0,15. (WQN-2G SIM support CPHS EF)");
    } else if (CardMayHaveCphsSuccessors() && !(SIMSupportFlag & SimSupport::CphsSuccessors)) {
        DebugPrint("CommandThread: Fake +CRSM: 148,4 for AT+CRSM=192,12032,0,0,15. (3G SIM support CPHS EF)");
        SetRegistryDWORD(Key::Driver, "ReadCPHS", 1);
    } else {
        return std::nullopt;
    }
    return std::string(kFileNotFoundReply);
}

}  // namespace vantor
