#include "services/messaging/ussd_report.h"

#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "core/util/strings.h"
#include "platform/programs.h"
#include "platform/sound.h"
#include "services/calls/ring_tone.h"
#include "services/calls/ussd.h"
#include "vantor/supplementary.h"

namespace vantor {
namespace {

constexpr std::string_view kUssdKey = R"(HKEY_LOCAL_MACHINE\Services\USSD)";
constexpr std::u16string_view kDefaultSelfServiceProgram = uR"(\Windows\SelfService.exe)";
constexpr std::size_t kPathCapacity = 260;

constexpr Mapping<DWORD, UssdStatus> kStatuses[] = {
    {0, UssdStatus::NoActionRequired}, {1, UssdStatus::ActionRequired}, {2, UssdStatus::Terminated},
    {3, UssdStatus::OtherClient},      {4, UssdStatus::NotSupported},   {5, UssdStatus::TimedOut},
};

// The schemes are those of cell broadcast (3GPP TS 23.038 clause 5).
std::optional<std::u16string> DecodeUssdText(std::string_view text, DWORD scheme) {
    enum : DWORD { kDefaultAlphabet = 0x0, kEightBit = 0x4, kUcs2 = 0x8, kAlphabetMask = 0xC };
    constexpr DWORD kLastLanguage = 0x0F;
    constexpr DWORD kGeneral = 0x40;
    constexpr DWORD kGeneralCompressed = 0x60;
    constexpr DWORD kGroupMask = 0xC0;
    constexpr DWORD kLanguageThenUcs2 = 0x11;

    if (scheme <= kLastLanguage || scheme == (kGeneral | kEightBit)) {
        return DecodeUSSDString(text);
    }
    const DWORD alphabet = scheme & kAlphabetMask;
    if (scheme >= kGeneral && scheme < kGeneralCompressed) {
        if (alphabet == kDefaultAlphabet) return GsmHexToUnicode(text);
        if (alphabet == kEightBit) return DecodeTextByEncoding(Encoding::GsmPackedHex, text);
    }
    const bool isUcs2 = (scheme & kGroupMask) == kGeneral ? alphabet == kUcs2 : HasAll(scheme, kLanguageThenUcs2);
    return isUcs2 ? std::optional{HexToUnicodeString(text)} : std::nullopt;
}

bool ReadText(Cursor& line, std::optional<std::u16string>& text) {
    std::string_view encoded;
    DWORD scheme = 0;
    if (!line.ReadQuotedString(encoded) || (line.MatchComma() && !line.LooksAt(kCrLf) && !line.ReadDecimal(scheme))) {
        return false;
    }
    text = DecodeUssdText(encoded, scheme);
    return text.has_value();
}

Blob MakePayload(UssdStatus status, const std::optional<std::u16string>& text) {
    UssdRecord record{.status = status};
    if (!text) return Blob::Of(record);
    record.params |= UssdRecord::kText;
    record.cbSize += (text->size() + 1) * sizeof(WCHAR);
    return Blob::Of(record).AppendArray(*text).Append(u'\0');
}

void AlertIfUnasked() {
    if (!GetRegistryBOOL(kUssdKey, "Beep") || g_fUssdSessionActive) return;
    if (IsRingToneVibrate()) {
        DebugPrint("ParseUSSDInfo: PlayVibrate.");
        StartShortVibrate();
    } else {
        DebugPrint("ParseUSSDInfo: PlaySound.");
        platform::PlaySound("notify.wav");
    }
}

// Broadcasts what goes ahead of the report, and gives the report's own code.
Notify Announce(UssdStatus status) {
    if (status == UssdStatus::ActionRequired) {
        BroadcastNotification(Notify::UssdData, UssdRecord{.status = UssdStatus::NoActionRequired});
        return Notify::UssdActionRequired;
    }
    if (status == UssdStatus::Terminated) {
        if (GetRegistryBOOL(Key::Driver, "DisableMSFTTerminateUSSD")) return Notify::UssdTerminated;
        BroadcastNotification(Notify::UssdTerminated);
    }
    return Notify::UssdData;
}

// The program takes the bytes of the text that are not 0, each as a character.
std::u16string NonZeroBytes(std::u16string_view text) {
    std::u16string bytes;
    for (const WCHAR character : text) bytes += {WCHAR(character & 0xFF), WCHAR(character >> 8)};
    std::erase(bytes, u'\0');
    return bytes;
}

// On a command line a backslash escapes a quote, and the backslashes in front of a quote escape each other.
std::string QuoteArgument(std::string_view text) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char character : text) {
        if (character == '"') quoted.append(backslashes + 1, '\\');
        backslashes = character == '\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, '\\') + '"';
}

void StartSelfServiceProgram(std::u16string_view text) {
    const std::string commandLine = "-usdt " + QuoteArgument(text.empty() ? " " : WideToAnsi(NonZeroBytes(text)));
    if (text.empty()) {
        DebugPrint("szMessage1 strings when no data: %s", commandLine);
    } else {
        DebugPrint("szMessage strings: %s", "<Suppressed>");
    }
    const auto path = GetRegistryString(Key::Snapin, "SelfServiceProgram", kPathCapacity);
    platform::StartProgram(WideToAnsi(path ? *path : kDefaultSelfServiceProgram), commandLine);
}

}  // namespace

bool ParseUSSDInfo(CResponse& report, Cursor& line) {
    UssdStatus status{};
    std::optional<std::u16string> text;
    if (!line.ReadMapped(kStatuses, status) || (line.MatchComma() && !ReadText(line, text)) || line.Rest() != kCrLf) {
        return false;
    }
    if (status == UssdStatus::NoActionRequired) AlertIfUnasked();
    report.SetReport(Announce(status), MakePayload(status, text));
    if (GetRegistryBOOL(Key::Snapin, "UDU")) {
        StartSelfServiceProgram(text.value_or(u""));
        report.ignored = true;
    }
    g_fUssdSessionActive = false;
    return true;
}

}  // namespace vantor
