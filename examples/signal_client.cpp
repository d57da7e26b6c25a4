// Asks the modem in VANTOR_MODEM for the strength of the signal.
#include <cstdio>

#include "platform/sync.h"
#include "platform/unicode.h"
#include "vantor/entry_points.h"
#include "vantor/equipment.h"
#include "vantor/notifications.h"
#include "vantor/requests.h"

using namespace vantor;

int main() {
    void* driver = RIL_Init(0);
    void* client = RIL_Open(driver, 0, 0);
    if (!client) return std::puts("no modem: set VANTOR_MODEM"), 1;

    WCHAR eventName[64];
    DWORD size = 0;
    RIL_IOControl(client, DWORD(Ioctl::SetupNotificationQueue), u"Me", 6, eventName, sizeof eventName, &size);
    const auto recordsWaiting = platform::Event::OpenExisting(platform::ToUtf8(eventName));

    HRESULT id = 0;
    RIL_IOControl(client, DWORD(Ioctl::GetSignalQuality), nullptr, 0, &id, sizeof id, &size);
    struct {
        RILDRVNOTIFICATION head{.cbSize = sizeof(*this)};
        SignalQualityRecord signal;
        BYTE roomForOtherRecords[4096];
    } record;
    while (record.head.requestId != id) {
        recordsWaiting->Wait();
        RIL_IOControl(client, DWORD(Ioctl::GetNextNotification), nullptr, 0, &record, sizeof record, &size);
    }
    if (record.head.dwCode == DWORD(Result::Ok)) std::printf("%d dBm\n", record.signal.strength);
    return !RIL_Deinit(driver);
}
