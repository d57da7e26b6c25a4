#include "services/messaging/voice_mail_count.h"

#include "core/util/buffers.h"
#include "core/util/fresh_start.h"

namespace vantor {
namespace {

constexpr BYTE kSpecialIndication = 0x01;
constexpr BYTE kIndicationKindMask = 0x03;

Guarded<std::optional<BYTE>> g_bVoiceMailCount;
const StartsAfresh kFreshStart(g_bVoiceMailCount);

bool SkipVoiceMailElementHead(ByteReader& header) {
    BYTE element = 0;
    BYTE kind = 0;
    return header.Read(element) && header.Skip(1) && header.Read(kind) && element == kSpecialIndication &&
           (kind & kIndicationKindMask) == 0;
}

}  // namespace

void NoteVoiceMailCount(ByteView header) {
    ByteReader reader(header);
    BYTE count = 0;
    g_bVoiceMailCount.Store(SkipVoiceMailElementHead(reader) && reader.Read(count) ? std::optional{count}
                                                                                   : std::nullopt);
}

std::optional<BYTE> TakeVoiceMailCount() {
    return g_bVoiceMailCount.Exchange(std::nullopt);
}

bool IndicatesVoiceMail(ByteView header) {
    ByteReader reader(header);
    return SkipVoiceMailElementHead(reader);
}

}  // namespace vantor
