#include "services/network/subscriber_numbers.h"

#include "core/handler.h"
#include "core/util/address.h"
#include "platform/registry.h"
#include "radio/init_strings.h"
#include "services/sim/owner_number.h"
#include "vantor/operators.h"

namespace vantor {
namespace {

using Entry = SubscriberNumberRecord;

// The <speed> of +CBST for each of the clients' speed codes, from 1 on.
constexpr DWORD kSpeeds[] = {0,  1,  65, 2,  3,  66,  34,  4,   5,   68,  36,  6,   70,  38,
                             7,  12, 71, 39, 14, 75,  43,  15,  79,  47,  16,  80,  48,  81,
                             49, 82, 50, 83, 51, 115, 116, 120, 121, 130, 131, 132, 133, 134};

constexpr Mapping<DWORD, SubscriberService> kServices[] = {
    {0, SubscriberService::AsynchronousModem},
    {1, SubscriberService::SynchronousModem},
    {2, SubscriberService::Pad},
    {3, SubscriberService::Packet},
    {4, SubscriberService::Voice},
};

constexpr Mapping<DWORD, TransferCapability> kCapabilities[] = {
    {0, TransferCapability::Audio},
    {1, TransferCapability::UnrestrictedDigital},
};

DWORD SpeedCodeOf(DWORD modemSpeed) {
    const auto* found = std::ranges::find(kSpeeds, modemSpeed);
    return found == std::end(kSpeeds) ? 0 : found - kSpeeds + 1;
}

// Puts the number into the owner information that the settings screen shows.
void CopyToOwnerCard(const AddressRecord& number) {
    constexpr std::string_view kKey = R"(HKEY_CURRENT_USER\ControlPanel\Owner)";
    constexpr std::size_t kCardSize = 640;
    constexpr std::size_t kNumberOffset = 516;
    constexpr std::size_t kNumberLength = 25;

    const auto stored = platform::registry::Query(kKey, "Owner");
    Bytes card = stored ? platform::registry::StoredBytes(*stored) : Bytes();
    card.resize(std::max(card.size(), kCardSize));
    std::ranges::copy(Blob::OfArray(std::span(number.address).first(kNumberLength)).View(),
                      card.begin() + kNumberOffset);
    SetRegistryBinary(kKey, "Owner", card);
    SetRegistryString(kKey, "Telephone", number.address);
}

// ["<alpha>"],"<number>",<type>. False also for a line that has neither a name nor a number.
bool ReadNumber(Cursor& line, Entry& entry) {
    constexpr std::size_t kLongestNumber = 255;
    constexpr DWORD kTypeLimit = 256;
    if (ReadAlphaName(line, entry.description) == AlphaName::Read) entry.params |= Entry::kDescription;

    std::string_view number;
    DWORD type = 0;
    if (!line.MatchComma() || !line.ReadQuotedString(number, kLongestNumber) || !line.MatchComma() ||
        !line.ReadDecimalBelow(kTypeLimit, type) || !BuildAddress(number, static_cast<BYTE>(type), entry.address)) {
        return false;
    }
    if (g_fKDNFeatures) CopyToOwnerCard(entry.address);
    if (number.empty() && entry.description[0] == u'\0') return false;

    entry.params |= Entry::kAddress | Entry::kIndex;
    apSaveOwnerNumber(number);
    g_fOwnerNumberKnown = true;
    return true;
}

// [,<speed>,<service>[,<itc>]]
bool ReadBearer(Cursor& line, Entry& entry) {
    if (!line.MatchComma()) return true;
    DWORD speed = 0;
    DWORD service = 0;
    if (!line.ReadDecimal(speed) || !line.MatchComma() || !line.ReadDecimal(service)) return false;
    entry.speed = SpeedCodeOf(speed);
    entry.service = ToClient(kServices, service).value_or(SubscriberService::Unknown);
    entry.params |= Entry::kSpeed | Entry::kService;

    if (!line.MatchComma()) return true;
    entry.params |= Entry::kCapability;
    return line.ReadMapped(kCapabilities, entry.capability);
}

HRESULT ParseGetSubscriberNumbers(Cursor reply, Blob& result) {
    Blob entries;
    for (DWORD count = 0; reply.MatchLineStart("+CNUM: ");) {
        Entry entry;
        if (ReadNumber(reply, entry)) {
            entry.index = count++;
            if (ReadBearer(reply, entry)) entries.Append(entry);
        }
        if (!reply.SkipPastCrLf()) return E_FAIL;
    }
    result = std::move(entries);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetSubscriberNumbers(CRilInstanceHandle& instance) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    return QueueCmd(instance,
                    {.text = "AT+CNUM\r", .api = Api::GetSubscriberNumbers, .parser = ParseGetSubscriberNumbers});
}

}  // namespace vantor
