#include "services/network/sim_names.h"

#include "core/util/buffers.h"
#include "core/util/format.h"
#include "core/util/strings.h"
#include "services/network/names_record.h"

namespace vantor {
namespace {

constexpr BYTE kUnused = 0xFF;
constexpr std::size_t kPlmnSize = 3;
constexpr std::size_t kPlmnDigits = 6;

// 3GPP TS 24.008 clause 10.5.1.3. Empty when a digit is none.
std::string DecodePlmn(ByteView bytes) {
    constexpr std::string_view kDigits = "0123456789???*?x";
    const auto low = [&](std::size_t at) { return kDigits[bytes[at] & 0xF]; };
    const auto high = [&](std::size_t at) { return kDigits[bytes[at] >> 4]; };
    const std::string plmn{low(0), high(0), low(1), low(2), high(2), high(1)};
    return Contains(plmn, "?") ? "" : plmn;
}

// A five-digit code is tried with a zero behind its MNC, and then with one in front of it.
std::vector<std::string> KeysOf(DWORD plmn) {
    constexpr DWORD kLargestShortCode = 99'999;
    constexpr DWORD kLargestCode = 999'999;
    if (plmn > kLargestCode) return {};
    if (plmn > kLargestShortCode) return {Format("%06u", plmn)};
    return {Format("%05u0", plmn), Format("%03u%03u", plmn / 100, plmn % 100)};
}

bool MatchesPlmn(std::string_view pattern, std::string_view key) {
    if (pattern.size() != kPlmnDigits) return false;
    for (std::size_t i = 0; i < kPlmnDigits; ++i) {
        const bool absentDigit = i == kPlmnDigits - 1 && pattern[i] == 'x' && key[i] == '0';
        if (!absentDigit && !IsOneOf(pattern[i], '*', key[i])) return false;
    }
    return true;
}

bool CoversLac(const OPLEntry& entry, DWORD lac) {
    constexpr DWORD kLastLac = 0xFFFE;
    if (entry.startLac == 0 && entry.endLac == kLastLac) return true;
    return lac != kAnyLac && entry.startLac <= lac && lac <= entry.endLac;
}

// The value of the next object with that tag. Objects before it are passed over; the reader stays if there is none.
std::optional<ByteView> TakeObject(ByteReader& reader, BYTE wanted) {
    ByteReader ahead = reader;
    BYTE tag = 0;
    BYTE length = 0;
    for (ByteView value; ahead.Read(tag) && tag != kUnused && ahead.Read(length) && ahead.ReadBytes(length, value);) {
        if (tag != wanted) continue;
        reader = ahead;
        return value;
    }
    return std::nullopt;
}

// 3GPP TS 24.008 clause 10.5.3.5a
std::u16string DecodeNetworkName(ByteView value) {
    enum : BYTE { kGsmPacked, kUcs2 };
    constexpr BYTE kSeptetBits = 7;
    ByteReader reader(value);
    BYTE coding = 0;
    if (!reader.Read(coding)) return {};
    const BYTE scheme = coding >> 4 & 0x7;
    const BYTE spareBits = coding & 0x7;

    if (scheme == kGsmPacked) {
        Bytes septets = UnpackSeptets(reader.Rest());
        const bool endsInPadding = spareBits == kSeptetBits && reader.Remaining() % kSeptetBits == 0;
        if (endsInPadding && !septets.empty()) septets.pop_back();
        return GsmToUnicode(septets);
    }
    std::u16string name;
    for (WORD character = 0; scheme == kUcs2 && reader.ReadBigEndian(character);) name += static_cast<WCHAR>(character);
    return name;
}

std::string TakeNetworkName(ByteReader& record, BYTE tag, std::size_t fieldSize) {
    const auto value = TakeObject(record, tag);
    return value ? NarrowToFit(DecodeNetworkName(*value), fieldSize) : "";
}

ByteView UpToFill(ByteView bytes, std::size_t most) {
    bytes = ByteReader(bytes).First(most).Rest();
    return {bytes.begin(), std::ranges::find(bytes, kUnused)};
}

// At most that many bytes of the GSM alphabet, one character to a byte or two with an escape, up to the fill
// (3GPP TS 23.038 clause 6.2.1).
std::string DecodeGsmName(ByteView name, std::size_t most, bool lineFeedAsBlank) {
    const ByteView used = UpToFill(name, most);
    Bytes codes(used.begin(), used.end());
    if (lineFeedAsBlank) std::ranges::replace(codes, BYTE{'\n'}, BYTE{' '});
    return WideToAnsi(GsmToUnicode(codes));
}

}  // namespace

std::optional<PNNEntry> SimNameLists::FindOPLName(DWORD plmn, DWORD lac) {
    constexpr DWORD kLargestLac = 0xFFFF;
    if (lac > kLargestLac && lac != kAnyLac) return std::nullopt;
    for (const std::string& key : KeysOf(plmn)) {
        const auto match =
            opl.FindIf([&](const OPLEntry& entry) { return MatchesPlmn(entry.plmn, key) && CoversLac(entry, lac); });
        if (!match) continue;
        const DWORD record = opl.GetAt(*match).pnnRecord;
        if (record == 0) break;
        if (const PNNEntry names = pnn.GetAt(record - 1); HasAll(names.params, PNNEntry::kLongName)) return names;
    }
    return std::nullopt;
}

bool SimNameLists::IsPLMNInSPDI(DWORD plmn) {
    return std::ranges::any_of(KeysOf(plmn), [&](const std::string& key) {
        return spdi.FindIf([&](const SPDIEntry& entry) { return MatchesPlmn(entry, key); }).has_value();
    });
}

std::optional<OPLEntry> DecodeOplRecord(ByteView record) {
    ByteReader reader(record);
    ByteView plmn;
    WORD startLac = 0;
    WORD endLac = 0;
    BYTE pnnRecord = 0;
    if (!reader.ReadBytes(kPlmnSize, plmn) || plmn.front() == kUnused || !reader.ReadBigEndian(startLac) ||
        !reader.ReadBigEndian(endLac) || !reader.Read(pnnRecord)) {
        return std::nullopt;
    }
    const OPLEntry entry{DecodePlmn(plmn), startLac, endLac, pnnRecord};
    return entry.plmn.empty() ? OPLEntry{} : entry;
}

PNNEntry DecodePnnRecord(ByteView record) {
    constexpr BYTE kFullNameTag = 0x43;
    constexpr BYTE kShortNameTag = 0x45;
    ByteReader reader(record);
    PNNEntry entry;
    const std::string longName = TakeNetworkName(reader, kFullNameTag, sizeof entry.longName);
    const std::string shortName = TakeNetworkName(reader, kShortNameTag, sizeof entry.shortName);
    if (!longName.empty()) SetLongName(entry, longName);
    if (!shortName.empty()) SetShortName(entry, shortName);
    return entry;
}

std::optional<std::vector<SPDIEntry>> DecodeSpdi(ByteView file) {
    constexpr BYTE kDisplayInformationTag = 0xA3;
    constexpr BYTE kListTag = 0x80;
    constexpr BYTE kLongFormLength = 0x80;  // lists that long are not supported
    struct Head {
        BYTE tag, length, listTag, listLength;
    } head{};
    ByteReader reader(file);
    if (!reader.Read(head) || head.tag != kDisplayInformationTag || head.listTag != kListTag) return std::nullopt;

    std::vector<SPDIEntry> entries;
    ByteReader list = reader.First(head.listLength < kLongFormLength ? head.listLength : 0);
    for (ByteView plmn; list.ReadBytes(kPlmnSize, plmn);) {
        if (plmn.front() != kUnused) entries.push_back(DecodePlmn(plmn));
    }
    return entries;
}

std::string DecodeProviderName(ByteView name, bool lineFeedAsBlank) {
    constexpr std::size_t kLongest = 16;
    const bool isUcs2 = !name.empty() && IsOneOf(name.front(), 0x80, 0x81, 0x82);
    return isUcs2 ? "" : DecodeGsmName(name, kLongest, lineFeedAsBlank);
}

// The CPHS operator name string is in the GSM alphabet too, and filled up with FF.
std::string DecodeCphsName(ByteView file) {
    return DecodeGsmName(file, sizeof(OperatorNamesRecord::longName) - 1, false);
}

}  // namespace vantor
