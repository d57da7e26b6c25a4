#include "services/capabilities/capabilities.h"

#include <bit>

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "radio/restart.h"
#include "services/data/data_values.h"
#include "services/data/parameters.h"
#include "services/phonebook/phonebook.h"

namespace vantor {
namespace {

using ValueTable = std::span<const ValueFlagRow>;

constexpr ValueFlagRow kCallCommands[] = {{0, 0x1},   {1, 0x2},   {11, 0x4},  {12, 0x4},  {13, 0x4},  {14, 0x4},
                                          {15, 0x4},  {16, 0x4},  {17, 0x4},  {18, 0x4},  {19, 0x4},  {2, 0x8},
                                          {21, 0x10}, {22, 0x10}, {23, 0x10}, {24, 0x10}, {25, 0x10}, {26, 0x10},
                                          {27, 0x10}, {28, 0x10}, {29, 0x10}, {3, 0x20},  {4, 0x40},  {5, 0x80}};
constexpr ValueFlagRow kUserRates[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}};
constexpr StringFlagRow kPhonebookStores[] = {{"EN", 0x1}, {"FD", 0x2},  {"LD", 0x4},
                                              {"ON", 0x8}, {"MT", 0x10}, {"SM", 0x10}};
constexpr StringFlagRow kMessageStores[] = {{"BM", 0x1}, {"SM", 0x2}, {"BR", 0x4}};
// In these two, bit n - 1 stands for LockFacility or BarringType n.
constexpr StringFlagRow kLocks[] = {{"CS", 0x1},  {"PS", 0x2},  {"PF", 0x4},  {"SC", 0x8},   {"P2", 0x10},
                                    {"FD", 0x20}, {"PN", 0x40}, {"PU", 0x80}, {"PP", 0x100}, {"PC", 0x200}};
constexpr StringFlagRow kBarrings[] = {{"AO", 0x1},  {"OI", 0x2},  {"OX", 0x4},  {"AI", 0x8},  {"IR", 0x10},
                                       {"NS", 0x20}, {"AB", 0x40}, {"AG", 0x80}, {"AC", 0x100}};

// The speeds take two words.
template <std::size_t first, std::size_t count>
constexpr auto kSpeedBits = [] {
    BitTable<count - 1> table;
    for (std::size_t index = 0; index < count; ++index) table.rows[index].modem = kBearerSpeeds[first + index];
    return table;
}();

constexpr std::array<DWORD, 42> kToolkitNotifications = {
    168, 0x0FFFFFFF, 2, 2, 2, 2, 4, 3,  3,    3, 1, 1, 1, 1, 1, 1, 1,          2,          7,          1,          4,
    1,   4,          3, 3, 3, 2, 3, 52, 2047, 2, 2, 2, 2, 1, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};

// The last answer, for the time in which a restarted modem cannot be asked.
Guarded<std::optional<Blob>> g_keptLockFacilities;
const StartsAfresh kFreshStart(g_keptLockFacilities);

bool ReadRange(Cursor& text, CapsRange& caps) {
    Range range{};
    if (!text.ReadRange(range)) return false;
    caps = {range.low, range.high};
    return true;
}

bool NextRange(Cursor& text, CapsRange& caps) {
    return text.MatchComma() && ReadRange(text, caps);
}

bool NextList(Cursor& text, ValueTable table, DWORD& flags) {
    return text.MatchComma() && text.ReadValueListFlags(table, flags);
}

// Readers take what follows a line's prefix and append its record. False means that they cannot read it.
using Reader = bool (*)(Cursor& line, Blob& result);

bool Append(Blob& result, const auto& record) {
    result.Append(record);
    return true;
}

template <const auto& table>
bool ValueList(Cursor& line, Blob& result) {
    DWORD flags = 0;
    return line.ReadValueListFlags(table, flags) && Append(result, flags);
}

template <DWORD last>
bool BitList(Cursor& line, Blob& result) {
    DWORD flags = 0;
    return line.ReadValueListFlags(kBits<last>.rows, flags) && Append(result, flags);
}

template <const auto& table>
bool TextList(Cursor& line, Blob& result) {
    DWORD flags = 0;
    return line.ReadQuotedListFlags(table, flags) && Append(result, flags);
}

bool OneRange(Cursor& line, Blob& result) {
    CapsRange range;
    return ReadRange(line, range) && Append(result, range);
}

bool BearerService(Cursor& line, Blob& result) {
    using Caps = BearerServiceCaps;
    Caps caps{.params = Caps::kSpeeds1 | Caps::kSpeeds2 | Caps::kNames | Caps::kConnectionElements};
    return Cursor(line).ReadValueListFlags(kSpeedBits<0, 32>.rows, caps.speeds1) &&
           line.ReadValueListFlags(kSpeedBits<32, 10>.rows, caps.speeds2) &&
           NextList(line, kBits<7>.rows, caps.names) && NextList(line, kBits<3>.rows, caps.connectionElements) &&
           Append(result, caps);
}

bool Rlp(Cursor& line, Blob& result) {
    RlpCaps caps{.params = RlpCaps::kVersion | RlpCaps::kInterworkingWindow | RlpCaps::kMobileWindow |
                           RlpCaps::kAcknowledgementTimer | RlpCaps::kRetransmissions};
    if (!ReadRange(line, caps.interworkingWindow) || !NextRange(line, caps.mobileWindow) ||
        !NextRange(line, caps.acknowledgementTimer) || !NextRange(line, caps.retransmissions)) {
        return false;
    }
    if (line.MatchComma()) {
        line.SkipOptional("(");
        if (!line.ReadDecimal(caps.version)) return false;
        line.SkipOptional(")");
    }
    if (caps.version > 1 && line.MatchComma()) {
        if (!ReadRange(line, caps.resequencingPeriod)) return false;
        caps.params |= RlpCaps::kResequencingPeriod;
    }
    return Append(result, caps);
}

bool PhonebookIndexes(Cursor& line, Blob& result) {
    constexpr DWORD kUnusableIndex = 255;
    CapsRange range;
    DWORD numberLength = 0;
    DWORD textLength = 0;
    if (!ReadRange(line, range) || !line.MatchComma() || !ReadDecimals(line, numberLength, textLength)) return false;
    g_dwPhonebookTextLength = textLength;
    if (range.max == kUnusableIndex) --range.max;
    return Append(result, range);
}

bool PhonebookEntryLength(Cursor& line, Blob& result) {
    PhonebookEntryLengthCaps caps{.params = PhonebookEntryLengthCaps::kNumberLength};
    if (!line.ReadDecimal(caps.numberLength)) return false;
    if (line.MatchComma() && line.ReadDecimal(caps.textLength)) caps.params |= PhonebookEntryLengthCaps::kTextLength;
    return Append(result, caps);
}

// Some modems put the three lists into parentheses of their own.
bool MessageStores(Cursor& line, Blob& result) {
    MsgMemoryCaps caps;
    if (line.LooksAt("((")) line.SkipOptional("(");
    const auto read = [&](DWORD bit, DWORD& stores) {
        if (line.ReadQuotedListFlags(kMessageStores, stores)) caps.params |= bit;
    };
    read(MsgMemoryCaps::kRead, caps.read);
    if (line.MatchComma()) read(MsgMemoryCaps::kWrite, caps.write);
    if (line.MatchComma()) read(MsgMemoryCaps::kStore, caps.store);
    line.SkipToLineEnd();
    return Append(result, caps);
}

// ("SC",8),("AO",4)
template <const auto& facilities>
bool PasswordLengths(Cursor& line, Blob& result) {
    do {
        std::string_view name;
        DWORD length = 0;
        if (!line.MatchPrefix("(") || !line.ReadQuotedString(name) || !line.MatchComma() || !line.ReadDecimal(length) ||
            !line.MatchPrefix(")")) {
            return false;
        }
        if (const auto bit = ToClient(facilities, name)) {
            result.Append(PasswordLengthCaps{.facility = static_cast<DWORD>(std::bit_width(*bit)), .length = length});
        }
    } while (line.MatchComma());
    return true;
}

bool Hscsd(Cursor& lines, Blob& result) {
    HscsdCaps caps{.params = FirstFields(7)};
    if (!ReadDecimals(lines, caps.multislotClass, caps.maxReceiveTimeslots, caps.maxTransmitTimeslots,
                      caps.maxTotalTimeslots, caps.codings) ||
        !lines.MatchCrLf() || !lines.MatchLineStart("+CHSN: ") ||
        !lines.ReadValueListFlags(kUserRates, caps.userRates) || !lines.MatchComma()) {
        return false;
    }
    // The wanted timeslots are of no interest; as a list, they may hold commas.
    if (!lines.FindAndSkip(lines.LooksAt("(") ? ")," : ",") || !ReadRange(lines, caps.topReceiveTimeslots))
        return false;
    lines.SkipToLineEnd();
    caps.codings = CodingsToClient(caps.codings);
    return Append(result, caps);
}

bool ReadPdpType(Cursor& line, PdpType& type) {
    std::string_view name;
    if (!line.ReadQuotedString(name)) return false;
    type = PdpType{ToClient(kPdpTypes, name).value_or(0)};
    return true;
}

bool PdpContext(Cursor& line, Blob& result) {
    using Caps = PdpContextCaps;
    Caps caps{.params = Caps::kContextIds | Caps::kDataCompression | Caps::kHeaderCompression | Caps::kOptions};
    if (!ReadRange(line, caps.contextIds) || !line.MatchComma() || !ReadPdpType(line, caps.type) ||
        !line.MatchPrefix(",,") || !NextList(line, kBits<1>.rows, caps.dataCompression) ||
        !NextList(line, kBits<1>.rows, caps.headerCompression) || !line.MatchComma()) {
        return false;
    }
    if (caps.type != PdpType::Unknown) caps.params |= Caps::kType;
    std::string options;
    for (std::string_view values; line.FindAndSkip("(") && line.ReadUntilChar(')', values);)
        options.append(values).push_back('\0');
    AppendWithOptions(result, caps, options);
    return true;
}

bool Qos(Cursor& line, Blob& result) {
    QosCaps caps{.params = QosCaps::kPrecedence | QosCaps::kDelay | QosCaps::kReliability | QosCaps::kThroughput};
    return ReadPdpType(line, caps.type) && NextList(line, kPrecedenceClasses, caps.precedence) &&
           NextList(line, kDelayClasses, caps.delay) && NextList(line, kReliabilityClasses, caps.reliability) &&
           NextList(line, kPeakClasses, caps.peakThroughput) && NextList(line, kMeanClasses, caps.meanThroughput) &&
           Append(result, caps);
}

bool ParseDataCompressionCaps(Cursor& line, Blob& result) {
    DataCompressionCaps caps;
    return line.ReadValueListFlags(kCompressionDirections, caps.directions) &&
           NextList(line, kCompressionNegotiations, caps.negotiation) && NextRange(line, caps.maxDictionary) &&
           NextRange(line, caps.maxString) && Append(result, caps);
}

bool ParseErrorCorrectionCaps(Cursor& line, Blob& result) {
    ErrorCorrectionCaps caps;
    return line.ReadValueListFlags(kOriginatorRequests, caps.originatorRequest) &&
           NextList(line, kOriginatorFallbacks, caps.originatorFallback) &&
           NextList(line, kAnswererFallbacks, caps.answererFallback) && Append(result, caps);
}

bool NetworkTime(Cursor& line, Blob& result) {
    constexpr DWORD kDisabled = 1;
    constexpr DWORD kEnabled = 2;
    DWORD mode = 0;
    return line.ReadDecimal(mode) && Append(result, mode == 0 ? kDisabled : kEnabled);
}

template <DWORD value>
bool Constant(Cursor& /*line*/, Blob& result) {
    return Append(result, value);
}

bool ToolkitNotifications(Cursor& /*line*/, Blob& result) {
    return Append(result, kToolkitNotifications);
}

enum Form {
    WholeLine,  // the line ends where the reader does
    LineStart,  // anything may follow
    EachLine,   // a record for each line that can be read
    Built,      // the modem is not asked; without a reader, the type is not supported
};

struct CapsRow {
    CapsType type;
    Form form;
    Reader reader;
    std::string_view command = {};
    std::string_view prefix = {};
};

constexpr CapsRow kCapabilities[] = {
    {CapsType::Unsupported1, Built, nullptr},
    {CapsType::DtmfDurationRange, WholeLine, OneRange, "AT+VTD=?\r", "+VTD: "},
    {CapsType::CallCommands, WholeLine, ValueList<kCallCommands>, "AT+CHLD=?\r", "+CHLD: "},
    {CapsType::BearerService, WholeLine, BearerService, "AT+CBST=?\r", "+CBST: "},
    {CapsType::Rlp, EachLine, Rlp, "AT+CRLP=?\r", "+CRLP: "},
    {CapsType::EquipmentStates, LineStart, BitList<4>, "AT+CFUN=?\r", "+CFUN: "},
    {CapsType::PhonebookStores, WholeLine, TextList<kPhonebookStores>, "AT+CPBS=?\r", "+CPBS: "},
    {CapsType::PhonebookIndexRange, WholeLine, PhonebookIndexes, "AT+CPBR=?\r", "+CPBR: "},
    {CapsType::PhonebookEntryLength, WholeLine, PhonebookEntryLength, "AT+CPBF=?\r", "+CPBF: "},
    {CapsType::MessageServices, WholeLine, BitList<1>, "AT+CSMS=?\r", "+CSMS: "},
    {CapsType::MessageStores, WholeLine, MessageStores, "AT+CPMS=?\r", "+CPMS: "},
    {CapsType::Fixed12, Built, Constant<0x1FFFFE>},
    {CapsType::Unsupported13, Built, nullptr},
    {CapsType::MessageStatuses, WholeLine, BitList<3>, "AT+CMGL=?\r", "+CMGL: "},
    {CapsType::PreferredOperatorIndexRange, LineStart, OneRange, "AT+CPOL=?\r", "+CPOL: "},
    {CapsType::LockFacilities, WholeLine, TextList<kLocks>, "AT+CLCK=?\r", "+CLCK: "},
    {CapsType::LockingPasswordLengths, WholeLine, PasswordLengths<kLocks>, "AT+CPWD=?\r", "+CPWD: "},
    {CapsType::BarringTypes, WholeLine, TextList<kBarrings>, "AT+CLCK=?\r", "+CLCK: "},
    {CapsType::BarringPasswordLengths, WholeLine, PasswordLengths<kBarrings>, "AT+CPWD=?\r", "+CPWD: "},
    {CapsType::ForwardingReasons, WholeLine, BitList<5>, "AT+CCFC=?\r", "+CCFC: "},
    {CapsType::Fixed21, Built, Constant<7>},
    {CapsType::Hscsd, WholeLine, Hscsd, "AT+CHSD;+CHSN=?\r", "+CHSD: "},
    {CapsType::ToolkitNotifications, Built, ToolkitNotifications},
    {CapsType::GprsClasses, WholeLine, TextList<kGprsClasses>, "AT+CGCLASS=?\r", "+CGCLASS: "},
    {CapsType::PdpContexts, EachLine, PdpContext, "AT+CGDCONT=?\r", "+CGDCONT: "},
    {CapsType::RequestedQos, EachLine, Qos, "AT+CGQREQ=?\r", "+CGQREQ: "},
    {CapsType::MinimumQos, EachLine, Qos, "AT+CGQMIN=?\r", "+CGQMIN: "},
    {CapsType::MessageBearers, WholeLine, ValueList<kMessageBearers>, "AT+CGSMS=?\r", "+CGSMS: "},
    {CapsType::DataCompression, WholeLine, ParseDataCompressionCaps, "AT+DS=?\r", "+DS: "},
    {CapsType::ErrorCorrection, WholeLine, ParseErrorCorrectionCaps, "AT+ES=?\r", "+ES: "},
    {CapsType::Fixed31, Built, Constant<1>},
    {CapsType::Fixed32, Built, Constant<1>},
    {CapsType::Fixed33, Built, Constant<0>},
    {CapsType::NetworkTime, WholeLine, NetworkTime, "AT%CTZV?\r", "%CTZV: "},
};

HRESULT ParseCaps(const CapsRow& row, Cursor reply, Blob& result) {
    if (!row.reader) return E_NOTIMPL;
    if (row.form == EachLine) {
        return ParseLines(reply, result, row.prefix, [&](Cursor line, Blob& list) { row.reader(line, list); });
    }
    if (!reply.MatchLineStart(row.prefix) || !row.reader(reply, result)) return E_FAIL;
    if (row.form == LineStart) reply.SkipToLineEnd();
    if (row.form != Built && !reply.MatchCrLf()) return E_FAIL;
    if (row.type == CapsType::LockFacilities) g_keptLockFacilities.Store(result);
    return S_OK;
}

}  // namespace

HRESULT RILDrv_GetDevCaps(CRilInstanceHandle& instance, CapsType type) {
    if (!CheckInstanceAccess(instance)) return E_FAIL;
    const CapsRow* row = std::ranges::find(kCapabilities, type, &CapsRow::type);
    if (row == std::end(kCapabilities)) return E_INVALIDARG;
    if (type == CapsType::LockFacilities && IsWithinRadioResetWindow()) {
        if (const auto kept = g_keptLockFacilities.Load()) return CompleteAtOnce(instance, *kept);
    }
    return QueueCmd(instance, {.text = std::string(row->command),
                               .api = Api::GetDevCaps,
                               .options = row->form == Built ? CmdOpt::NotSent : CmdOpt::None,
                               .parser = [row](Cursor reply, Blob& result) { return ParseCaps(*row, reply, result); }});
}

}  // namespace vantor
