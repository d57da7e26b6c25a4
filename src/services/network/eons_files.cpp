// One pass over the SIM's files of names and settings.
#include "core/handler.h"
#include "radio/sim_state.h"
#include "services/calls/alternate_line.h"
#include "services/calls/cfu_state.h"
#include "services/network/eons.h"
#include "services/network/network_selection.h"
#include "services/network/sim_broadcast_ids.h"
#include "services/sim/service_table.h"
#include "services/sim/sim_file_ids.h"
#include "services/sim/sim_file_objects.h"
#include "services/sim/sim_response.h"

namespace vantor {
namespace {

// The numbers of the services in EF SST (3GPP TS 51.011 clause 10.3.7) and EF UST (TS 31.102 clause 4.2.8).
constexpr ValueFlagRow kSimServices[] = {
    {14, SimSupport::CBMI}, {17, SimSupport::SPN}, {30, SimSupport::CBMIR},
    {51, SimSupport::PNN},  {52, SimSupport::OPL}, {56, SimSupport::SPDI},
};
constexpr ValueFlagRow kUsimServices[] = {
    {15, SimSupport::CBMI}, {16, SimSupport::CBMIR}, {19, SimSupport::SPN},
    {45, SimSupport::PNN},  {46, SimSupport::OPL},   {47, SimSupport::MBDN},
    {48, SimSupport::MWIS}, {49, SimSupport::CFIS},  {51, SimSupport::SPDI},
};

// A service counts when all its bits are set: on a SIM "allocated" and "activated", on a USIM just the one.
DWORD ServicesIn(ByteView table, std::span<const ValueFlagRow> services, DWORD bitsPerService) {
    const DWORD mask = (1U << bitsPerService) - 1;
    DWORD found = 0;
    for (const auto& service : services) {
        const DWORD firstBit = (service.modem - 1) * bitsPerService;
        if (HasAll(ByteAt(table, firstBit / 8).value_or(0), mask << firstBit % 8)) found |= service.client;
    }
    return found;
}

void ReadUSTSSTData(const EONS::Load& load) {
    // Cleared first, because the reply's parser notes the mailbox and forwarding services of every kind of card.
    SIMSupportFlag = 0;
    const Bytes table = load.ReadFile(EF::Services);
    switch (g_dwSimCardType.load()) {
        case SimCardType::Sim:
        case SimCardType::UsimWithSimServiceTable: SIMSupportFlag |= ServicesIn(table, kSimServices, 2); break;
        case SimCardType::Usim: SIMSupportFlag |= ServicesIn(table, kUsimServices, 1); break;
    }
}

// CPHS 4.2 annex B.4.7: pairs of a service group and its services. Gives whether there is a second line.
bool ReadCSPData(const EONS::Load& load) {
    constexpr BYTE kTeleservices = 0x06;
    constexpr BYTE kAlternateLine = 0x80;
    constexpr BYTE kValueAdded = 0xC0;
    constexpr BYTE kManualSelection = 0x80;
    SIMSupportFlag = 0;
    g_fManualSelectionHidden = false;
    g_fLine2Available = false;

    const Bytes profile = load.ReadFile(EF::CSP);
    ByteReader reader(profile);
    bool hasLine2 = false;
    for (BYTE group = 0, services = 0; reader.Read(group) && reader.Read(services);) {
        if (group == kValueAdded && !HasAll(services, kManualSelection)) g_fManualSelectionHidden = true;
        if (group == kTeleservices) hasLine2 = !g_switches.DisableALSSupport && HasAll(services, kAlternateLine);
    }
    return hasLine2;
}

void FallBackToLine1() {
    if (!GetRegistryBOOL(Key::Driver, "CurrentAddressId")) return;
    SetRegistryDWORD(Key::Driver, "CurrentAddressId", 0);
    g_dwCurrentAddressId = 0;
    QueueCmdIgnoreRsp({.text = "AT+ALS=0\r", .api = Api::SetCurrentAddressId, .resendCount = 3});
}

void ApplyCustomerServiceProfile(const EONS::Load& load) {
    SetRegistryDWORD(Key::Driver, "ALSService", 0);
    const bool hasLine2 = ReadCSPData(load);
    if (load.IsOver()) return;
    if (hasLine2) {
        SetRegistryDWORD(Key::Driver, "ALSService", 1);
        g_fLine2Available = true;
    } else {
        FallBackToLine1();
    }
    ApplyManualSelectionRight();
}

bool ReadSPNData(EONS::Load& load) {
    const Bytes file = load.ReadFile(EF::SPN);
    ByteReader reader(file);
    BYTE condition = 0;
    if (!reader.Read(condition)) return false;
    load.strings.SPNDisplayCondition = condition;
    load.strings.serviceProviderName =
        DecodeProviderName(reader.Rest(), GetRegistryDWORD(Key::Oem, "ReplaceLFWithSpace") == 1U);
    return !load.strings.serviceProviderName.empty();
}

bool ReadSPDIData(EONS::Load& load) {
    const auto entries = DecodeSpdi(load.ReadFile(EF::SPDI));
    if (!entries) return false;
    for (const SPDIEntry& entry : *entries) load.lists->spdi.Add(entry);
    return true;
}

// A service whose file gives nothing counts as missing. A load that is over leaves the flags to the next one.
void ReadIfOffered(EONS::Load& load, DWORD service, const auto& read) {
    if (HasAll(SIMSupportFlag, service) && !read(load) && !load.IsOver()) SIMSupportFlag &= ~service;
}

Bytes ContentOf(CRSMContent&& content, const EONS::Load& load) {
    if (load.IsOver() || Failed(content.Read()) || load.IsOver()) return {};
    return {content.GetData().begin(), content.GetData().end()};
}

std::optional<SimRecordStatus> StatusOf(DWORD fileId, const EONS::Load& load) {
    CRSMStatus file(fileId);
    return load.IsOver() || Failed(file.Read()) ? std::nullopt : std::optional{file.Status()};
}

}  // namespace

Bytes EONS::Load::ReadFile(DWORD fileId) const {
    const auto status = StatusOf(fileId, *this);
    return status && status->size > 0 ? ContentOf(CRSMBinary(fileId, status->size), *this) : Bytes();
}

std::optional<std::vector<Bytes>> EONS::Load::ReadRecords(DWORD fileId, DWORD leastSize) const {
    const auto status = StatusOf(fileId, *this);
    if (!status || !HasAll(status->params, SimRecordStatus::kItemCount) || status->size < leastSize)
        return std::nullopt;

    std::vector<Bytes> records;
    for (DWORD record = 1; record <= status->itemCount; ++record) {
        records.push_back(ContentOf(CRSMRecord(fileId, record, status->size), *this));
    }
    return IsOver() ? std::nullopt : std::optional{records};
}

void EONS::ReadNameFiles(Load& load) {
    ApplyCustomerServiceProfile(load);
    if (load.IsOver()) return;
    ReadUSTSSTData(load);
    ReadIfOffered(load, SimSupport::SPN, ReadSPNData);
    ReadIfOffered(load, SimSupport::SPDI, ReadSPDIData);
    if (ReadCPHSONSData(load)) SIMSupportFlag |= SimSupport::CphsOperatorName;
    ReadIfOffered(load, SimSupport::PNN, std::bind_front(&EONS::ReadPNNData, this));
    ReadIfOffered(load, SimSupport::OPL, std::bind_front(&EONS::ReadOPLData, this));
    if (load.IsOver()) return;

    ClearSizesOfMissingBroadcastFiles();
    ReadIfOffered(load, SimSupport::CBMI, ReadCBMIData);
    ReadIfOffered(load, SimSupport::CBMIR, ReadCBMIRData);
}

bool EONS::ReadCPHSONSData(Load& load) {
    load.strings.cphsOperatorName = DecodeCphsName(load.ReadFile(EF::ONS));
    return !load.strings.cphsOperatorName.empty();
}

bool EONS::ReadPNNData(Load& load) {
    const auto records = load.ReadRecords(EF::PNN, 1);
    if (!records) return false;
    for (const Bytes& record : *records) load.lists->pnn.Add(DecodePnnRecord(record));

    load.strings.homeOperatorName = load.lists->pnn.GetAt(0).longName;
    if (!load.strings.homeOperatorName.empty()) SIMSupportFlag |= SimSupport::HomeOperatorName;
    return true;
}

bool EONS::ReadOPLData(Load& load) {
    constexpr DWORD kRecordSize = 8;
    const auto records = load.ReadRecords(EF::OPL, kRecordSize);
    if (!records) return false;
    for (const Bytes& record : *records) {
        if (const auto entry = DecodeOplRecord(record)) load.lists->opl.Add(*entry);
    }
    return true;
}

}  // namespace vantor
