// The library's exports. No exception leaves them, and a handle is looked up before it is trusted.
#include "vantor/entry_points.h"

#include "core/critical_error.h"
#include "core/dispatch.h"
#include "core/event_log.h"
#include "core/startup.h"

using namespace vantor;

namespace {

constexpr DWORD kCannotSeek = 0xFFFFFFFF;

// Owns the driver, and keeps it alive for as long as any client's call is inside it.
class DriverOwner {
public:
    // The process may end, or the library be unloaded, without RIL_Deinit.
    ~DriverOwner() {
        if (m_context) Unload(m_context);
    }

    void* Load() {
        const std::scoped_lock lock(m_driverLock);
        if (!m_driver) m_driver = StartDriver();
        return m_context = m_driver.get();
    }

    bool Unload(void* context) {
        const std::scoped_lock lock(m_driverLock);
        if (context && context != m_context) return false;
        WithdrawDriver();
        if (context) {
            m_context = nullptr;
            m_driver->Stop();
            while (m_calls > 0) m_callEnded.Wait();
            m_driver.reset();
        }
        ReleaseDriverState();
        return context != nullptr;
    }

    // Runs `call` with the device context, unless there is no driver.
    template <class Result>
    Result Call(const auto& call) {
        Result result{};
        ++m_calls;
        if (void* context = m_context) SurviveOutOfMemory("rilhand", [&] { result = call(context); });
        --m_calls;
        if (!m_context) m_callEnded.Set();
        return result;
    }

private:
    platform::CriticalSection m_driverLock;
    std::unique_ptr<CRilDriver> m_driver;
    std::atomic<void*> m_context = nullptr;
    std::atomic<int> m_calls = 0;
    Event m_callEnded;
};

// Made at first use, and so destroyed before the variables that the driver's threads use.
DriverOwner& Owner() {
    static DriverOwner owner;
    return owner;
}

BOOL CallInstance(void* handle, const auto& call) {
    return Owner().Call<BOOL>([&](void*) {
        const auto instance = Driver().instances.Find(handle);
        return instance && call(*instance);
    });
}

// The loader's part, which this system's loader does not play by itself.
const struct Attachment {
    Attachment() { DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr); }
    ~Attachment() { DllMain(nullptr, DLL_PROCESS_DETACH, nullptr); }
} g_attachment;

}  // namespace

BOOL DllMain(void* /*module*/, DWORD reason, void* /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) SurviveOutOfMemory("rilhand", OpenEventReport);
    if (reason == DLL_PROCESS_DETACH) CloseEventReport();
    return TRUE;
}

void* RIL_Init(DWORD info) {
    void* context = nullptr;
    SurviveOutOfMemory("rilhand", [&] {
        DebugPrint("+RIL_Init: dwInfo: %d.", info);
        context = Owner().Load();
    });
    return context;
}

BOOL RIL_Deinit(void* context) {
    bool unloaded = false;
    SurviveOutOfMemory("rilhand", [&] { unloaded = Owner().Unload(context); });
    return unloaded;
}

void* RIL_Open(void* context, DWORD /*access*/, DWORD /*shareMode*/) {
    return Owner().Call<void*>(
        [&](void* ours) { return context == ours ? CRilInstanceHandle::Open().get() : nullptr; });
}

BOOL RIL_Close(void* handle) {
    return CallInstance(handle, [](CRilInstanceHandle& instance) {
        instance.Close();
        return true;
    });
}

BOOL RIL_IOControl(void* handle, DWORD code, const void* in, DWORD inLength, void* out, DWORD outLength,
                   DWORD* returned) {
    return CallInstance(handle, [&](CRilInstanceHandle& instance) {
        OutputView output(out, outLength, returned != nullptr);
        const bool served = Dispatch(instance, static_cast<Ioctl>(code), InputView(in, inLength), output);
        if (returned) *returned = output.Returned();
        return served;
    });
}

DWORD RIL_Read(void* /*handle*/, void* /*buffer*/, DWORD /*length*/) {
    return 0;
}

DWORD RIL_Write(void* /*handle*/, const void* /*buffer*/, DWORD /*length*/) {
    return 0;
}

DWORD RIL_Seek(void* /*handle*/, LONG /*distance*/, WORD /*origin*/) {
    return kCannotSeek;
}

void RIL_PowerUp(void* /*context*/) {}

void RIL_PowerDown(void* /*context*/) {}

DWORD RILExt_GetCurrentMode(DWORD* mode) {
    if (mode) *mode = 1;
    return 0;
}

// The virtual serial port lends out a port that is in data mode. None ever is, so it has no handle that owns one.

void* COM_Init(DWORD /*info*/) {
    std::unique_ptr<CComHandle> port;
    SurviveOutOfMemory("comhand", [&] { port = std::make_unique<CComHandle>(); });
    return port.release();
}

BOOL COM_Deinit(void* context) {
    return std::unique_ptr<CComHandle>(static_cast<CComHandle*>(context)) != nullptr;
}

void* COM_Open(void* context, DWORD /*access*/, DWORD /*shareMode*/) {
    if (!context) return nullptr;
    std::unique_ptr<CComOwnerGuard> guard;
    SurviveOutOfMemory("comhand",
                       [&] { guard = std::make_unique<CComOwnerGuard>(*static_cast<CComHandle*>(context)); });
    return guard && guard->Acquire() ? guard.release() : nullptr;
}

BOOL COM_Close(void* handle) {
    return std::unique_ptr<CComOwnerGuard>(static_cast<CComOwnerGuard*>(handle)) != nullptr;
}

DWORD COM_Read(void* /*handle*/, void* /*buffer*/, DWORD /*length*/) {
    return 0;
}

DWORD COM_Write(void* /*handle*/, const void* /*buffer*/, DWORD /*length*/) {
    return 0;
}

DWORD COM_Seek(void* /*handle*/, LONG /*distance*/, WORD /*origin*/) {
    return kCannotSeek;
}

BOOL COM_IOControl(void* /*handle*/, DWORD /*code*/, const void* /*in*/, DWORD /*inLength*/, void* /*out*/,
                   DWORD /*outLength*/, DWORD* /*returned*/) {
    return FALSE;
}
