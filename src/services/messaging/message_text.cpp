#include "services/messaging/message_text.h"

#include "core/switches.h"
#include "core/util/codecs.h"
#include "core/util/debug_log.h"
#include "core/util/settings.h"
#include "platform/registry.h"
#include "services/messaging/user_data.h"
#include "services/messaging/voice_mail_count.h"
#include "services/sim/subscriber.h"

namespace vantor {
namespace {

constexpr std::string_view kPelmarcNetworks[] = {"20810", "23415", "26202", "22210", "21401", "64710"};

constexpr std::string_view kPttKey = R"(HKEY_LOCAL_MACHINE\Services\PTT)";
constexpr std::size_t kPttTagCapacity = 130;

std::string ToGsmCodes(std::u16string_view text) {
    std::string codes;
    for (const WCHAR character : text) codes += static_cast<char>(UnicodeToGsmChar(character).value_or(0));
    return codes;
}

std::string LowBytes(ByteReader ucs2) {
    std::string text;
    for (WORD character = 0; ucs2.ReadBigEndian(character);)
        text += character > 0xFF ? ' ' : static_cast<char>(character);
    return text;
}

// One byte for each character.
std::string GetMessageTextBytes(const DeliverFields& message) {
    const ByteReader text(message.userData.text);
    const std::size_t length = message.userData.textLength;
    const std::string_view octets = AsText(text.First(length).Rest());
    switch (message.coding.alphabet) {
        case Alphabet::Default: return ToGsmCodes(DecodeToUnicode(Encoding::GsmPacked, octets, length).value_or(u""));
        case Alphabet::EightBit: return std::string(octets);
        case Alphabet::Ucs2: return LowBytes(text.First(2 * length));
    }
    return {};
}

// The first number is short enough to be a count, and something follows it.
bool SearchNumericInData(const DeliverFields& message) {
    const std::string text = GetMessageTextBytes(message);
    const std::size_t start = text.find_first_of(kDecimalDigits);
    const std::size_t end = text.find_first_not_of(kDecimalDigits, start);
    if (end == std::string::npos) {
        DebugPrint("SearchNumericInData: not found02.");
        return false;
    }
    if (end - start > 2) {
        DebugPrint("SearchNumericInData: not found01.");
        return false;
    }
    DebugPrint("SearchNumericInData: Got it.");
    return true;
}

}  // namespace

bool IsPelmarcVoiceMail(const DeliverFields& message) {
    return g_switches.EnablePelmarcVMIRouter == 1 && std::ranges::any_of(kPelmarcNetworks, ImsiStartsWith) &&
           (IndicatesVoiceMail(HeaderOf(message.userData)) || SearchNumericInData(message));
}

bool SearchPttSmsInContent(const DeliverFields& message) {
    if (!platform::registry::KeyExists(kPttKey)) return false;
    const std::string text = GetMessageTextBytes(message);
    bool found = false;
    for (const int number : {1, 2}) {
        if (const auto tag = GetRegistryString(kPttKey, Format("SMSTag%d", number), kPttTagCapacity)) {
            found |= text.starts_with(ToGsmCodes(*tag));
        } else {
            DebugPrint("SearchPttSmsInContent: Open Registry SMS Tag%d failed.", number);
        }
    }
    return found;
}

}  // namespace vantor
