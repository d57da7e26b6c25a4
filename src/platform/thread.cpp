#include "platform/thread.h"

#include <set>
#include <string>
#include <system_error>

#include "platform/model.h"
#include "platform/scheduler.h"
#include "platform/sync.h"

namespace platform {
namespace {

struct Refusals {
    std::set<std::string, std::less<>> threads;
    bool priorities = false;
};

ModelState<Refusals> g_refusals;
thread_local int t_priority = kNormalPriority;

}  // namespace

struct Thread::State {
    ~State() {
        if (!native.joinable()) return;
        ended.Wait();
        native.join();
    }

    void Run(const char* name) {
        scheduler::Enter(firstTurn, name);
        body();
        body = nullptr;  // what it captured may block while it is destroyed
        ended.Set();
        scheduler::Leave();
    }

    std::function<void()> body;
    scheduler::Waiter firstTurn;
    Event ended{Event::ManualReset};
    std::thread native;
};

Thread::Thread() noexcept = default;
Thread::Thread(Thread&&) noexcept = default;
Thread& Thread::operator=(Thread&&) noexcept = default;
Thread::~Thread() = default;

Thread::Thread(const char* name, std::function<void()> body) {
    if (g_refusals.Lock()->threads.contains(name)) return;
    auto state = std::make_unique<State>();
    state->body = std::move(body);
    try {
        state->native = std::thread(&State::Run, state.get(), name);
    } catch (const std::system_error&) {
        return;
    }
    scheduler::Admit(state->firstTurn);
    m_state = std::move(state);
}

bool Thread::HasEnded() const {
    return !m_state || m_state->ended.IsSet();
}

void Thread::Join() {
    m_state.reset();
}

bool CeSetThreadPriority(int priority) {
    if (g_refusals.Lock()->priorities) return false;
    t_priority = priority;
    return true;
}

int CurrentThreadPriority() {
    return t_priority;
}

void model::RefuseThread(std::string_view name) {
    g_refusals.Lock()->threads.emplace(name);
}

void model::RefusePriorities() {
    g_refusals.Lock()->priorities = true;
}

}  // namespace platform
