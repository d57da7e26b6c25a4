#include "platform/sync.h"

#include <array>
#include <map>
#include <string>

#include "platform/model.h"
#include "platform/scheduler.h"

namespace platform {
namespace {

using scheduler::Signal;

ModelState<std::map<std::string, std::weak_ptr<Signal>, std::less<>>> g_namedEvents;

}  // namespace

bool Waitable::Wait(Milliseconds timeout) const {
    return WaitAny({*this}, timeout).has_value();
}

void Waitable::Wait() const {
    WaitAny({*this});
}

std::optional<std::size_t> WaitAny(std::initializer_list<std::reference_wrapper<const Waitable>> objects,
                                   Milliseconds timeout) {
    std::array<Signal*, 8> signals{};
    std::size_t count = 0;
    for (const Waitable& object : objects) signals.at(count++) = object.m_signal.get();
    return scheduler::Await(std::span(signals).first(count), timeout);
}

void Sleep(Milliseconds duration) {
    scheduler::Await({}, duration);
}

Event::Event(Kind kind, bool set)
    : Waitable(std::make_shared<Signal>(Signal{.count = set, .limit = 1, .takenByWait = kind == AutoReset})) {}

Event Event::Named(std::string_view name, Kind kind) {
    const auto events = g_namedEvents.Lock();
    std::erase_if(*events, [](const auto& entry) { return entry.second.expired(); });
    auto& entry = (*events)[std::string(name)];
    if (auto existing = entry.lock()) return Event(std::move(existing));
    Event created(kind);
    entry = created.m_signal;
    return created;
}

std::optional<Event> Event::OpenExisting(std::string_view name) {
    const auto events = g_namedEvents.Lock();
    const auto entry = events->find(name);
    auto existing = entry == events->end() ? nullptr : entry->second.lock();
    if (!existing) return std::nullopt;
    return Event(std::move(existing));
}

void Event::Set() const {
    scheduler::Raise(*m_signal);
}

void Event::Reset() const {
    scheduler::Clear(*m_signal);
}

Semaphore::Semaphore(std::uint32_t count, std::uint32_t maximum)
    : Waitable(std::make_shared<Signal>(Signal{.count = count, .limit = maximum, .takenByWait = true})) {}

bool Semaphore::Release() const {
    return scheduler::Raise(*m_signal);
}

void CriticalSection::lock() {
    if (!IsHeldByThisThread()) {
        if (m_contenders.fetch_add(1, std::memory_order_acquire) > 0) m_handOver.Wait();
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ++m_depth;
}

bool CriticalSection::try_lock() {
    if (!IsHeldByThisThread()) {
        int nobody = 0;
        if (!m_contenders.compare_exchange_strong(nobody, 1, std::memory_order_acquire)) return false;
        m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
    }
    ++m_depth;
    return true;
}

void CriticalSection::unlock() {
    if (--m_depth > 0) return;
    m_owner.store({}, std::memory_order_relaxed);
    if (m_contenders.fetch_sub(1, std::memory_order_release) > 1) m_handOver.Release();
}

bool CriticalSection::IsHeldByThisThread() const {
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

DeferredWakeUps::DeferredWakeUps() {
    scheduler::BeginDeferringWakeUps();
}

DeferredWakeUps::~DeferredWakeUps() {
    scheduler::EndDeferringWakeUps();
}

}  // namespace platform
