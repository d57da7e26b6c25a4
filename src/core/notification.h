// Notifications, and their broadcast to every client.
#pragma once

#include "core/util/blob.h"
#include "vantor/notifications.h"

namespace vantor {

// A notification that waits, attached to a command, for that command to end in OK.
struct CRilNotification {
    template <PlainRecord T>
    static CRilNotification Of(Notify code, const T& payload) {
        return {code, Blob::Of(payload)};
    }
    static CRilNotification WithoutData(Notify code) { return {code, Blob()}; }
    // Its payload will be the command's parsed result.
    static CRilNotification FromReply(Notify code) { return {code, std::nullopt}; }

    Notify code;
    std::optional<Blob> payload;
};

void BroadcastBlobNotification(Notify code, const Blob& payload);

inline void BroadcastNotification(Notify code) {
    BroadcastBlobNotification(code, Blob());
}

template <PlainRecord T>
void BroadcastNotification(Notify code, const T& payload) {
    BroadcastBlobNotification(code, Blob::Of(payload));
}

inline void BroadcastDWORDNotification(Notify code, DWORD value) {
    BroadcastNotification(code, value);
}

}  // namespace vantor
