#include "services/sim/mailbox.h"

#include "core/handler.h"
#include "services/sim/dialling_number.h"

namespace vantor {
namespace {

constexpr BYTE kUnused = 0xFF;

std::atomic<DWORD> g_dwMailboxAlphaSource = 0;  // the number of the record, which is that of the line
std::atomic<bool> g_fMailboxAlphaPending = false;

// The phone has one name for the mailbox, which is that of line 1.
void SaveSimResourceOverride(std::u16string_view name, DWORD record) {
    if (!name.empty() && record == 1) SetRegistryString(Key::ResourceOverrides, "0", name);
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

void TakeMailboxAlpha(ByteView record) {
    if (!g_fMailboxAlphaPending.exchange(false) || record.size() < DiallingNumber::kSize) return;
    ByteView alpha = record.first(record.size() - DiallingNumber::kSize);
    while (!alpha.empty() && alpha.back() == kUnused) alpha = alpha.first(alpha.size() - 1);
    if (const auto name = DecodeSimAlphaId(alpha)) SaveSimResourceOverride(*name, g_dwMailboxAlphaSource);
}

}  // namespace vantor
