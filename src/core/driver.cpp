#include "core/driver.h"

#include "core/command_thread.h"
#include "core/critical_error.h"
#include "core/port_log.h"
#include "core/response_thread.h"

namespace vantor {
namespace {

constexpr Milliseconds kThreadStartTimeout = 10s;

CRilDriver* g_pRilDriver = nullptr;

}  // namespace

CRilDriver& Driver() {
    return *g_pRilDriver;
}

CRilDriver::CRilDriver() {
    g_pRilDriver = this;
}

CRilDriver::~CRilDriver() {
    Stop();
    m_kept.Exchange({});
    for (const auto& instance : instances.TakeAll()) instance->Close();
    g_pRilDriver = nullptr;
}

bool CRilDriver::CreateQueuesAndThreads() {
    if (!StartThread("CommandThread", [this] { CommandThreadProc(m_startLatch); })) return false;
    if (!StartThread("ResponseThread", [this] { ResponseThreadProc(m_startLatch); })) return false;
    DbgLogInit();
    return m_startLatch.Wait(kThreadStartTimeout);
}

bool CRilDriver::StartThread(const char* name, std::function<void()> body) {
    const auto threads = m_threads.Lock();
    if (cancel.IsSet()) return false;
    threads->remove_if([](const platform::Thread& thread) { return thread.HasEnded(); });
    return static_cast<bool>(
        threads->emplace_back(name, [name, body = std::move(body)] { SurviveOutOfMemory(name, body); }));
}

void CRilDriver::Stop() {
    m_stopping = true;
    cancel.Set();
    port.ClosePort();
    // Ending the queued commands releases the threads that wait for one; nothing can be queued or started any more.
    commands.TakeAll();
    m_threads.Exchange({});
}

}  // namespace vantor
