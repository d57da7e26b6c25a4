#include "core/notification.h"

#include "core/driver.h"

namespace vantor {

void BroadcastBlobNotification(Notify code, const Blob& payload) {
    Driver().instances.ForEach([&](CRilInstanceHandle& instance) { instance.PostNotification(Raw(code), 0, payload); });
}

}  // namespace vantor
