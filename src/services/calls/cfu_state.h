// The state of unconditional call forwarding (CFU), which the phone shows as an icon. The network knows it; the SIM
// remembers it in EF_CFIS or in the CPHS flags (EF_CFF), the driver in copies of both, and the registry for others.
#pragma once

#include "core/util/basics.h"

namespace vantor {

// A state has a bit for each line whose voice calls are forwarded.
namespace CfuState {
inline constexpr DWORD Line1 = 0x1;
inline constexpr DWORD Line2 = 0x2;
inline constexpr DWORD Both = Line1 | Line2;
}  // namespace CfuState

struct CfuCopies {
    static CfuCopies OfState(DWORD state);

    // Each changes the lines that have their bit in `lines`.
    void SetCff(DWORD lines, bool active);
    void SetCfis(DWORD lines, bool active);

    // Both leave line 2 out unless the SIM has one.
    [[nodiscard]] DWORD StateByCff() const;
    [[nodiscard]] DWORD StateByCfis() const;
    // The CPHS flags hold one of the four states that the driver writes. Any other byte is the SIM's to tell.
    [[nodiscard]] bool HoldsKnownCff() const;

    BYTE bCFFBackup = 0x55;  // a nibble for each line, line 1 in the low one: 0xA forwarded, 0x5 not
    BYTE bCFISBackup = 0;    // bit 0: forwarded
    BYTE bCFISLine2Backup = 0;
};

extern Guarded<CfuCopies> g_cfuCopies;

enum class ForwardingLine : DWORD {
    Line1 = 0,
    Line2 = 1,
    Both = 2,
    None = 5,  // the copies have just been set from the network's answer
};

// What the last forwarding request was about. The platform's next write of the SIM's flag is meant for that.
extern std::atomic<ForwardingLine> g_dwPreviousCFLine;
// As bits of a state.
DWORD LinesOf(ForwardingLine line);

// What the SIM has: EF_CFIS, a second record in it, and the alternate line service.
extern std::atomic<bool> g_fUseCFIS;
extern std::atomic<bool> g_fLine2CFISPresent;
extern std::atomic<bool> g_fLine2Available;

// With EnableQueryCFUStatus: the state to publish if the network does not answer the query that follows a change.
extern std::atomic<DWORD> g_dwDeferredCFUState;

void CreateCfuUpdateEvent();
void SignalCfuUpdate();
// Writes "CFU_State" and signals the update.
void PublishCfuState(DWORD state);
// For a state that stands whatever the network answers next: read from the SIM, answered by the network, or marked
// by the platform with its own write of the SIM's flags. With EnableQueryCFUStatus it is also what the query after a
// change falls back on when it goes unanswered.
void PublishKnownCfuState(DWORD state);
// For a client's write of the SIM's flags that the SIM has taken. With EnableQueryCFUStatus the network's answer to
// the query that follows a change is published instead, and the state written is kept in case no answer comes.
void PublishWrittenCfuState(DWORD state);
std::optional<DWORD> PublishedCfuState();

}  // namespace vantor
