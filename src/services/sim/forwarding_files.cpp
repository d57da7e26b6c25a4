#include "services/sim/forwarding_files.h"

#include "core/handler.h"
#include "platform/status_store.h"
#include "services/calls/cfu_state.h"
#include "services/sim/sim_file_reads.h"

namespace vantor {
namespace {

// 3GPP TS 31.102 clause 4.2.64.
constexpr std::size_t kCfisFlagsOffset = 1;
constexpr BYTE kCfisVoiceForwarded = 0x01;

constexpr BYTE kCffLine1Half = 0x0F;
constexpr BYTE kCffForwarded = 0x0A;

// In the platform's status store.
constexpr DWORD kLine1ForwardedIndicator = 0x400;
constexpr DWORD kLine2ForwardedIndicator = 0x40000000;

void ShowIndicator(DWORD indicator) {
    platform::UpdateStatus(platform::StatusItem::Phone, indicator, indicator);
}

DWORD LinesToWrite(bool fileHasLine2) {
    if (!fileHasLine2 || !g_fLine2Available) g_dwPreviousCFLine = ForwardingLine::Line1;
    return LinesOf(g_dwPreviousCFLine);
}

// Gives the copies as they are afterwards.
CfuCopies ChangeCopies(auto change) {
    const auto copies = g_cfuCopies.Lock();
    change(*copies);
    return *copies;
}

}  // namespace

void QueueLine2CfisRead() {
    if (g_fLine2CFISPresent) QueueOwnSimCommand("AT+CRSM=178,28619,2,4,16\r", CmdOpt::ParseAnyReply);
}

void LearnFromCff(ByteView file) {
    if (file.empty()) return;
    PublishKnownCfuState(ChangeCopies([&](CfuCopies& copies) { copies.bCFFBackup = file.front(); }).StateByCff());
}

void LearnFromCfis(ByteView record) {
    const auto flags = ByteAt(record, kCfisFlagsOffset);
    g_fUseCFIS = flags.has_value();
    if (!flags) return;
    g_cfuCopies.Lock()->bCFISBackup = *flags;
    const bool forwarded = *flags & kCfisVoiceForwarded;
    if (forwarded) ShowIndicator(kLine1ForwardedIndicator);
    PublishKnownCfuState(forwarded ? CfuState::Line1 : 0);
}

void LearnFromLine2Cfis(ByteView record) {
    const auto flags = g_fLine2Available ? ByteAt(record, kCfisFlagsOffset) : std::nullopt;
    g_fLine2CFISPresent = flags.has_value();
    if (!flags) return;
    if (*flags & kCfisVoiceForwarded) ShowIndicator(kLine2ForwardedIndicator);
    PublishKnownCfuState(ChangeCopies([&](CfuCopies& copies) { copies.bCFISLine2Backup = *flags; }).StateByCfis());
}

std::function<void()> MergeCffWrite(std::span<BYTE> file) {
    if (file.empty()) return {};
    const DWORD lines = LinesToWrite(true);
    const bool forwarded = (file.front() & kCffLine1Half) == kCffForwarded;
    CfuCopies merged = *g_cfuCopies.Lock();
    merged.SetCff(lines, forwarded);
    file.front() = merged.bCFFBackup;
    return [flags = merged.bCFFBackup] {
        PublishWrittenCfuState(ChangeCopies([&](CfuCopies& copies) { copies.bCFFBackup = flags; }).StateByCff());
    };
}

std::function<void()> MergeCfisWrite(std::span<BYTE> record) {
    if (record.size() <= kCfisFlagsOffset) return {};
    const DWORD lines = LinesToWrite(g_fLine2CFISPresent);
    const bool forwarded = record[kCfisFlagsOffset] & kCfisVoiceForwarded;
    CfuCopies merged = *g_cfuCopies.Lock();
    merged.SetCfis(lines, forwarded);
    if (g_fLine2CFISPresent) {
        const BYTE line2 = merged.bCFISLine2Backup;
        QueueOwnSimCommand(
            Format("AT+CRSM=220,28619,2,4,16,020%uFFFFFFFFFFFFFFFFFFFFFFFFFFFF\r", line2 & kCfisVoiceForwarded),
            CmdOpt::None,
            OnceWritten(ParseSendRestrictedSimCmd, [line2] { g_cfuCopies.Lock()->bCFISLine2Backup = line2; }));
    }
    record[kCfisFlagsOffset] = merged.bCFISBackup;
    return [flags = merged.bCFISBackup] {
        PublishWrittenCfuState(ChangeCopies([&](CfuCopies& copies) { copies.bCFISBackup = flags; }).StateByCfis());
    };
}

}  // namespace vantor
