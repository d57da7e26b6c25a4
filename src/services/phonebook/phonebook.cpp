#include "services/phonebook/phonebook.h"

#include <algorithm>

#include "core/handler.h"
#include "core/util/address.h"
#include "core/util/fresh_start.h"

namespace vantor {

std::atomic<DWORD> g_dwPhonebookTextLength = kPhonebookTextLengthUnknown;

namespace {

// The store that the modem has selected, as far as its answers tell: set by the OK of a selection, unknown while one
// is on its way, after one that failed, and after a restart or a switch of the radio.
struct StoreSelection {
    std::optional<std::string> clientsStore;  // the last that a client chose and the modem accepted
    std::optional<std::string> selected;
};
Guarded<StoreSelection> g_storeSelection;
const StartsAfresh kFreshStart(g_dwPhonebookTextLength, g_storeSelection);

constexpr std::string_view kSimPhonebook = "SM";
constexpr std::string_view kCommandPrefix = "AT";
constexpr std::string_view kSelectionPrefix = "AT+CPBS=\"";
constexpr std::string_view kSelectionSuffix = "\"\r";

std::string SelectionOf(std::string_view store) {
    return Format("%s%s%s", kSelectionPrefix, store, kSelectionSuffix);
}

// The start-up counts the SIM's own entries; a client's entries are those of the store it chose, if it chose one.
std::optional<std::string> StoreNeededBy(const CCommand& command) {
    if (command.Has(CmdOpt::StartUpPhonebook)) return std::string(kSimPhonebook);
    if (!IsOneOf(command.api, Api::GetPhonebookOptions, Api::ReadPhonebookEntries, Api::WritePhonebookEntry,
                 Api::DeletePhonebookEntry)) {
        return std::nullopt;
    }
    return g_storeSelection.Load().clientsStore;
}

// Before the command's own ending, so that whoever it wakes finds the selection noted.
void NoteSelectionAtEnd(CCommand& command, std::string store) {
    command.onEnd = [store = std::move(store), then = std::move(command.onEnd)](bool accepted) {
        {
            const auto selection = g_storeSelection.Lock();
            if (accepted) {
                selection->selected = store;
            } else {
                selection->selected.reset();
            }
        }
        if (then) then(accepted);
    };
}

constexpr std::size_t kMaxStoreNameLength = 258;
constexpr std::size_t kMaxNumberLength = 254;
constexpr DWORD kMaxRecordNumber = 254;  // 255 is reserved on the SIM
constexpr DWORD kByteLimit = 0x100;

constexpr Mapping<std::string_view, PhonebookStore> kStores[] = {
    {"EN", PhonebookStore::Emergency},  {"FD", PhonebookStore::FixedDialling}, {"LD", PhonebookStore::LastDialled},
    {"ON", PhonebookStore::OwnNumbers}, {"SM", PhonebookStore::Sim},
};

// Clients know the SIM's wild digit as '?' and its pause as 'p'.
bool ReadEntryAddress(Cursor& line, AddressRecord& address) {
    std::string_view quoted;
    DWORD type = 0;
    if (!line.ReadQuotedString(quoted, kMaxNumberLength) || !line.MatchComma() ||
        !line.ReadDecimalBelow(kByteLimit, type)) {
        return false;
    }
    std::string number(quoted);
    std::ranges::replace(number, 'D', '?');
    if (!BuildAddress(number, static_cast<BYTE>(type), address)) return false;
    std::ranges::replace(address.address, u'W', u'p');
    std::ranges::replace(address.address, u'w', u'p');
    return true;
}

// A UCS-2 name spends a byte on its marker, so the last character of one that seems to fill the field is not whole.
// Until the modem has said how long the field is, no name is taken to fill it. An entry whose name cannot be read
// is kept without it.
bool ReadEntryText(Cursor& line, PhonebookEntryRecord& entry) {
    const bool isUcs2 = line.LooksAt("\"80");
    const AlphaName name = ReadAlphaName(line, entry.text);
    if (name != AlphaName::Read) return name == AlphaName::Passed;
    entry.params |= PhonebookEntryRecord::kText;
    const std::size_t length = std::u16string_view(entry.text).size();
    const DWORD room = g_dwPhonebookTextLength;
    if (isUcs2 && length > 0 && room != kPhonebookTextLengthUnknown && 2 * length >= room) entry.text[length - 1] = 0;
    return true;
}

std::optional<PhonebookEntryRecord> ReadEntry(Cursor line) {
    using Record = PhonebookEntryRecord;
    Record entry{.params = Record::kIndex | Record::kAddress};
    const bool whole = line.ReadDecimal(entry.index) && line.MatchComma() && ReadEntryAddress(line, entry.address) &&
                       line.MatchComma() && ReadEntryText(line, entry);
    return whole ? std::optional{entry} : std::nullopt;
}

// An entry that cannot be read is left out; it does not cost the client the others.
HRESULT ParseReadPhonebookEntries(Cursor reply, Blob& result) {
    reply.SkipOptionalCrLf();
    while (reply.MatchPrefix("+CPBR: ")) {
        std::string_view line;
        if (!reply.ReadUntilChar('\r', line) || !reply.SkipPastCrLf()) return E_FAIL;
        if (const auto entry = ReadEntry(Cursor(line))) result.Append(*entry);
    }
    return S_OK;
}

std::optional<std::string> WriteCommand(const PhonebookEntryRecord& entry) {
    using Record = PhonebookEntryRecord;
    const auto number = GetAddressDialTextAndTOA(entry.address);
    if (!HasAll(entry.params, Record::kIndex | Record::kAddress) || !number) return std::nullopt;

    const std::string index = entry.index == Record::kFirstFree ? "" : Format("%u", entry.index);
    const std::string command = Format("AT+CPBW=%s,\"%s\",%u", index, number->text, number->typeOfAddress);
    if (!(entry.params & Record::kText)) return command + '\r';

    const auto text = FieldText(entry.text);
    const auto quoted = text ? WriteQuotedText(Encoding::GsmPackedHex, *text, Ucs2Fallback::Yes) : std::nullopt;
    if (!quoted) return std::nullopt;
    return Format("%s,%s\r", command, *quoted);
}

}  // namespace

HRESULT ParseGetPhonebookOptions(Cursor reply, Blob& result) {
    using Record = PhonebookOptionsRecord;
    std::string_view name;
    if (!reply.MatchLineStart("+CPBS: ") || !reply.ReadQuotedString(name, kMaxStoreNameLength)) return E_FAIL;

    Record options{.params = Record::kStore, .store = ToClient(kStores, name).value_or(PhonebookStore::Unknown)};
    if (reply.MatchComma()) {
        if (!reply.ReadDecimal(options.used) || !reply.MatchComma() || !reply.ReadDecimal(options.total)) return E_FAIL;
        if (options.total == kMaxRecordNumber + 1) options.total = kMaxRecordNumber;
        options.params |= Record::kUsed | Record::kTotal;
    }
    if (!reply.MatchCrLf()) return E_FAIL;

    result = Blob::Of(options);
    QueueCmdIgnoreRsp({.text = "AT+CSCA?\r", .options = CmdOpt::Init, .timeout = g_dwTimeoutCmdInit});
    return S_OK;
}

// Read as the modem reads the line, whoever made it: also a tool's raw command, and a command sent again that already
// carries the selection put in front of it.
void SelectPhonebookStoreFirst(CCommand& command) {
    if (auto store = PhonebookStoreSelectedBy(command.text)) {
        ForgetSelectedPhonebook();
        NoteSelectionAtEnd(command, std::move(*store));
        return;
    }
    auto needed = StoreNeededBy(command);
    if (!needed || g_storeSelection.Load().selected == needed) return;
    // One line: the modem stops at the first command that fails, so a refused selection fails the command behind it.
    ForgetSelectedPhonebook();
    command.text =
        Format("%s%s\";%s", kSelectionPrefix, *needed, std::string_view(command.text).substr(kCommandPrefix.size()));
    NoteSelectionAtEnd(command, std::move(*needed));
}

void ForgetSelectedPhonebook() {
    g_storeSelection.Lock()->selected.reset();
}

std::optional<std::string> ClientsPhonebookSelection() {
    const auto store = g_storeSelection.Load().clientsStore;
    if (!store) return std::nullopt;
    return SelectionOf(*store);
}

HRESULT RILDrv_GetPhonebookOptions(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CPBS?\r", .api = Api::GetPhonebookOptions, .parser = ParseGetPhonebookOptions});
}

HRESULT RILDrv_SetPhonebookOptions(CRilInstanceHandle& instance, const PhonebookOptionsRecord& options) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto name = ToModem(kStores, options.store);
    if (!(options.params & PhonebookOptionsRecord::kStore) || !name) return E_INVALIDARG;

    return QueueCmd(instance, {.text = SelectionOf(*name),
                               .api = Api::SetPhonebookOptions,
                               .notification = CRilNotification::Of(Notify::PhonebookStorageChanged, options.store),
                               .onEnd = [store = std::string(*name)](bool accepted) {
                                   if (accepted) g_storeSelection.Lock()->clientsStore = store;
                               }});
}

HRESULT RILDrv_ReadPhonebookEntries(CRilInstanceHandle& instance, DWORD first, DWORD last) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = Format("AT+CPBR=%u,%u\r", first, last),
                               .api = Api::ReadPhonebookEntries,
                               .parser = ParseReadPhonebookEntries});
}

HRESULT RILDrv_WritePhonebookEntry(CRilInstanceHandle& instance, const PhonebookEntryRecord& entry) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const auto command = WriteCommand(entry);
    if (!command) return E_INVALIDARG;
    return QueueCmd(instance, {.text = *command,
                               .api = Api::WritePhonebookEntry,
                               .notification = CRilNotification::Of(Notify::PhonebookEntryStored, entry.index)});
}

HRESULT RILDrv_DeletePhonebookEntry(CRilInstanceHandle& instance, DWORD index) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance, {.text = Format("AT+CPBW=%u\r", index),
                               .api = Api::DeletePhonebookEntry,
                               .notification = CRilNotification::Of(Notify::PhonebookEntryDeleted, index)});
}

}  // namespace vantor
