#include "services/messaging/message_options.h"

#include "core/handler.h"
#include "core/util/address.h"
#include "core/util/fresh_start.h"

namespace vantor {
namespace {

Guarded<MessageStorages> g_selectedStorages;
const StartsAfresh kFreshStart(g_selectedStorages);

constexpr std::string_view kStorageSelection = "+CPMS";

using Options = MsgServiceOptionsRecord;
using Locations = MsgStorageLocationsRecord;

constexpr std::size_t kMaxQuotedLength = 258;

constexpr Mapping<std::string_view, MessageStorage> kStorages[] = {
    {"BM", MessageStorage::Broadcast}, {"SM", MessageStorage::Sim}, {"SR", MessageStorage::StatusReports}};

constexpr Mapping<DWORD, MessageService> kServices[] = {{0, MessageService::Phase2}, {1, MessageService::Phase2Plus}};

// In the order of "+CPMS".
constexpr struct {
    DWORD optionsBit;
    StorageUse Options::*use;
    DWORD locationsBit;
    MessageStorage Locations::*location;
} kStorageRoles[] = {
    {Options::kReadLocation, &Options::read, Locations::kRead, &Locations::read},
    {Options::kWriteLocation, &Options::write, Locations::kWrite, &Locations::write},
    {Options::kReceiveLocation, &Options::receive, Locations::kReceive, &Locations::receive},
};

// The roles that the driver follows, in the order of "+CPMS"; an omitted storage stays as it is.
constexpr MessageStorageName MessageStorages::*kFollowedRoles[] = {&MessageStorages::read, &MessageStorages::write};

void NoteSelections(const std::vector<std::vector<std::string>>& selections, bool accepted) {
    const auto selected = g_selectedStorages.Lock();
    for (const auto& storages : selections) {
        for (std::size_t role = 0; role < std::size(kFollowedRoles) && role < storages.size(); ++role) {
            if (storages[role].empty()) continue;
            MessageStorageName& name = (*selected).*kFollowedRoles[role];
            name = accepted ? MessageStorageName(storages[role]) : std::nullopt;
        }
    }
}

bool ReadService(Cursor& reply, Options& options) {
    DWORD service = 0;
    if (!reply.MatchLineStart("+CSMS: ") || !reply.ReadDecimal(service)) return false;
    options.service = ToClient(kServices, service).value_or(MessageService::Unknown);
    for (const DWORD capability : {Options::kCanReceive, Options::kCanSend, Options::kCanReceiveBroadcasts}) {
        DWORD supported = 0;
        if (!reply.MatchComma() || !reply.ReadDecimalBelow(2, supported)) return false;
        if (supported) options.capabilities |= capability;
    }
    return reply.MatchCrLf();
}

std::optional<StorageUse> ReadStorageUse(Cursor& reply) {
    StorageUse use;
    reply.SkipOptional(",");
    const bool read = ParseMsgLocationName(reply, use.location) && reply.MatchComma() && reply.ReadDecimal(use.used) &&
                      reply.MatchComma() && reply.ReadDecimal(use.total);
    return read ? std::optional{use} : std::nullopt;
}

HRESULT ParseGetMsgServiceOptions(Cursor reply, Blob& result) {
    Options options{.params = Options::kAllFields};
    if (!ReadService(reply, options) || !reply.MatchLineStart("+CPMS: ")) return E_FAIL;
    const auto first = ReadStorageUse(reply);
    if (!first) return E_FAIL;
    options.read = *first;
    options.write = ReadStorageUse(reply).value_or(options.read);
    options.receive = ReadStorageUse(reply).value_or(options.write);
    result = Blob::Of(options);
    return S_OK;
}

// The parameters of "+CPMS", in which a storage that is to stay as it is stands empty.
std::optional<std::string> ListStorages(const Options& options, Locations& chosen) {
    std::string list;
    for (const auto& role : kStorageRoles) {
        if (&role != kStorageRoles) list += ',';
        if (!(options.params & role.optionsBit)) continue;
        const MessageStorage location = (options.*role.use).location;
        const auto name = ToModem(kStorages, location);
        if (!name) return std::nullopt;
        list += Format("\"%s\"", *name);
        chosen.*role.location = location;
        chosen.params |= role.locationsBit;
    }
    return list;
}

HRESULT ParseGetMsgConfig(Cursor reply, Blob& result) {
    MsgConfigRecord config{.params = MsgConfigRecord::kServiceCentre};
    std::string_view number;
    DWORD type = 0;
    if (!reply.MatchLineStart("+CSCA: ") || !reply.ReadQuotedString(number, kMaxQuotedLength) || !reply.MatchComma() ||
        !reply.ReadDecimalBelow(0x100, type) || !reply.MatchCrLf() ||
        !BuildAddress(number, static_cast<BYTE>(type), config.serviceCentre)) {
        return E_FAIL;
    }
    result = Blob::Of(config);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetMsgServiceOptions(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(
        instance, {.text = "AT+CSMS?;+CPMS?\r", .api = Api::GetMsgServiceOptions, .parser = ParseGetMsgServiceOptions});
}

HRESULT RILDrv_SetMsgServiceOptions(CRilInstanceHandle& instance, const Options& options) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    Locations chosen;
    const auto storages = ListStorages(options, chosen);
    if (!storages) return E_INVALIDARG;

    CommandSpec command{.text = "AT", .api = Api::SetMsgServiceOptions};
    const bool setsService = options.params & Options::kService;
    if (setsService) command.text += Format("+CSMS=%u", ToModem(kServices, options.service).value_or(0));
    if (chosen.params != 0) {
        command.text += Format("%s+CPMS=%s", setsService ? ";" : "", *storages);
        command.notification = CRilNotification::Of(Notify::MessageStorageChanged, chosen);
    }
    command.text += '\r';
    return QueueCmd(instance, std::move(command));
}

HRESULT RILDrv_GetMsgConfig(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = "AT+CSCA?\r", .api = Api::GetMsgConfig, .parser = ParseGetMsgConfig});
}

HRESULT RILDrv_SetMsgConfig(CRilInstanceHandle& instance, const MsgConfigRecord& config) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    std::string setCentre;
    if (config.params & MsgConfigRecord::kServiceCentre) {
        const auto centre = GetAddressDialTextAndTOA(config.serviceCentre);
        if (!centre) return E_INVALIDARG;
        setCentre = Format("+CSCA=\"%s\",%u", centre->text, centre->typeOfAddress);
    }
    return QueueCmd(instance, {.text = Format("AT%s;+CSAS\r", setCentre), .api = Api::SetMsgConfig});
}

bool ParseMsgLocationName(Cursor& text, MessageStorage& location) {
    std::string_view name;
    if (!text.ReadQuotedString(name, kMaxQuotedLength)) return false;
    location = ToClient(kStorages, name).value_or(MessageStorage::Unknown);
    return true;
}

MessageStorages SelectedMessageStorages() {
    return g_selectedStorages.Load();
}

void ForgetSelectedMessageStorages() {
    g_selectedStorages.Store({});
}

// Before the command's own ending, so that whoever it wakes finds the storages noted.
void TrackMessageStorages(CCommand& command) {
    auto selections = ParametersOfEach(command.text, kStorageSelection);
    if (selections.empty()) return;
    command.onEnd = [selections = std::move(selections), then = std::move(command.onEnd)](bool accepted) {
        NoteSelections(selections, accepted);
        if (then) then(accepted);
    };
}

FakeReply ProtectServiceCentre(const CCommand& command) {
    if (command.api != Api::SetMsgConfig || !GetRegistryBOOL(Key::Driver, "DisallowSCAModify")) return std::nullopt;
    DebugPrint("CommandThread: ZYT_RIL fakes OK while setting CSCA command.");
    return "0\r";
}

}  // namespace vantor
