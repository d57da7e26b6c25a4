#include "services/sim/mailbox.h"

#include "core/handler.h"
#include "core/util/fresh_start.h"
#include "services/calls/alternate_line.h"
#include "services/messaging/voice_mail_count.h"
#include "services/sim/dialling_number.h"
#include "services/sim/sim_response.h"
#include "services/sim/subscriber.h"
#include "vantor/sim.h"

namespace vantor {
namespace {

std::atomic<DWORD> g_dwMailboxAlphaSource = 0;  // the number of the record, which is that of the line
std::atomic<bool> g_fMailboxAlphaPending = false;

// Only the first read that tells counts. Were it every read, each would make the platform read the file again.
enum class Line2Mailbox { Unknown, Present, Missing };
std::atomic<Line2Mailbox> g_line2Mailbox = Line2Mailbox::Unknown;
bool g_line2ReadPending = false;  // belongs to the command thread
const StartsAfresh kFreshStart(g_dwMailboxAlphaSource, g_fMailboxAlphaPending, g_line2Mailbox, g_line2ReadPending);

// The phone has one name for the mailbox, which is that of line 1.
void SaveSimResourceOverride(std::u16string_view name, DWORD record) {
    if (!name.empty() && record == 1) SetRegistryString(Key::ResourceOverrides, "0", name);
}

void SaveMailboxAlpha(ByteView record) {
    if (record.size() < DiallingNumber::kSize) return;
    ByteView alpha = record.first(record.size() - DiallingNumber::kSize);
    while (!alpha.empty() && alpha.back() == kErasedByte) alpha = alpha.first(alpha.size() - 1);
    if (const auto name = DecodeSimAlphaId(alpha)) SaveSimResourceOverride(*name, g_dwMailboxAlphaSource);
}

}  // namespace

void ResetMailboxAlpha() {
    g_fMailboxAlphaPending = false;
    g_dwMailboxAlphaSource = 0;
}

void MarkMailboxAlpha(const CCommand& command, const CResponse& response) {
    g_fMailboxAlphaPending = g_switches.EnableOverrideVmailAlphaIdFromSIM && response.IsOk() &&
                             IsOneOf(command.api, Api::ReadMailboxAlpha1, Api::ReadMailboxAlpha2);
    if (g_fMailboxAlphaPending) g_dwMailboxAlphaSource = command.api == Api::ReadMailboxAlpha1 ? 1 : 2;
}

bool UsesLine2Mailbox() {
    return g_switches.EnablePPCLine2VMN && g_line2Mailbox == Line2Mailbox::Present && g_dwCurrentAddressId != 0;
}

void MarkLine2MailboxRead(const CCommand& command) {
    g_line2ReadPending =
        g_switches.EnablePPCLine2VMN && g_line2Mailbox == Line2Mailbox::Unknown &&
        command.api == Api::SendRestrictedSimCmd &&
        (command.text.starts_with("AT+CRSM=178,28615,2,4") || command.text.starts_with("AT+CRSM=178,28439,2,4"));
}

void FollowLine2Mailbox(const CCommand& command, const CResponse& response) {
    if (g_switches.EnablePPCLine2VMN && command.api == Api::SetCurrentAddressId && response.IsOk()) {
        DebugPrint("SendRILCmdHandleRsp: Switch line => Broadcast SIM_DATACHANGE.");
        BroadcastNotification(Notify::SimDataChanged, SimDataChange::CallIndicators);
    }
    if (response.Is(Result::Error) && std::exchange(g_line2ReadPending, false)) {
        DebugPrint("SendRILCmdHandleRsp: Get Line 2 VMN failed.");
        g_line2Mailbox = Line2Mailbox::Missing;
    }
}

void LearnFromMailboxRecord(ByteView record) {
    if (g_fMailboxAlphaPending.exchange(false)) SaveMailboxAlpha(record);
    if (!std::exchange(g_line2ReadPending, false) || record.empty()) return;
    g_line2Mailbox = Line2Mailbox::Present;
    if (UsesLine2Mailbox()) BroadcastNotification(Notify::SimDataChanged, SimDataChange::CallIndicators);
}

// 3GPP TS 31.102 clause 4.2.63.
void SetVoiceMailCount(std::span<BYTE> record) {
    constexpr BYTE kVoiceMailWaiting = 0x01;
    constexpr BYTE kUnknownCount = 0xFF;
    if (record.size() < 2) return;
    record[1] = record[0] & kVoiceMailWaiting ? TakeVoiceMailCount().value_or(kUnknownCount) : 0;
}

void HideLine2VoiceMail(const CCommand& command, CResponse& response) {
    constexpr BYTE kLine1Half = 0x0F;
    constexpr BYTE kLine2Waiting = 0xA0;
    constexpr BYTE kLine2NotWaiting = 0x50;
    if (!g_switches.DisableALSSupport || command.api != Api::SendRestrictedSimCmd || !response.IsOk() ||
        !Contains(command.text, "AT+CRSM=176,28433,0,0") || !ImsiStartsWith("23433")) {
        return;
    }
    auto flags = SimResponse::FromBlob(response.blob);
    if (!flags || !flags->EndedNormally() || flags->data.empty() || !(flags->data[0] & kLine2Waiting)) return;
    flags->data[0] = (flags->data[0] & kLine1Half) | kLine2NotWaiting;
    response.blob = flags->ToBlob();
}

}  // namespace vantor
