/*
 * Posts what passes over the modem's line to one listening client, with the line ends made
 * visible. The listener is held weakly, so the copies also stop when the client goes away.
 */
#include "core/at_traffic.h"

#include "core/command_kind.h"
#include "core/util/fresh_start.h"
#include "core/util/strings.h"

namespace vantor {
namespace {

Guarded<std::weak_ptr<CRilInstanceHandle>> g_listener;
const StartsAfresh kFreshStart(g_listener);

std::string ShowLineEnds(std::string_view bytes) {
    constexpr std::size_t kMaxLength = 251;
    std::string shown;
    for (const char& c : bytes) {
        const std::string_view next = c == '\r' ? "<cr>" : c == '\n' ? "<lf>" : std::string_view(&c, 1);
        // A marker is never cut in half: at 249 characters a CR would make 253, so the text ends
        // there.
        if (shown.size() + next.size() > kMaxLength) break;
        shown += next;
    }
    return shown;
}

void SendATTrafficNotification(CRilInstanceHandle& listener, std::string_view text) {
    AtTrafficRecord record{.length = static_cast<DWORD>(text.size())};
    SafeCopyA(record.text, text);
    listener.PostNotification(Raw(Notify::AtTraffic), 0, Blob::Of(record));
}

}  // namespace

void SetATTrafficInstance(const std::shared_ptr<CRilInstanceHandle>& instance) {
    g_listener.Store(instance);
}

bool IsATTrafficWanted() {
    return !g_listener.Lock()->expired();
}

void NotifyATTraffic(std::string_view bytes, Direction direction, bool unlogged) {
    // The strong pointer keeps the client alive for the post, after the lock has been released.
    const auto listener = g_listener.Lock()->lock();
    if (!listener) return;
    // AT+CPIN=1234 is shown as AT+CPIN.
    if (unlogged) bytes = direction == Direction::Sent ? VerbOf(bytes) : "<Suppressed>";
    SendATTrafficNotification(*listener, ShowLineEnds(bytes));
}

}  // namespace vantor
