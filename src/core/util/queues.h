// The containers that carry work between threads.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

#include "core/util/debug_log.h"

namespace vantor {

// Shared objects, the latest first.
template <class T>
class CLockedList {
public:
    using Element = std::shared_ptr<T>;

    void AddHead(Element element) { m_elements.Lock()->push_front(std::move(element)); }
    void Remove(const Element& element) { std::erase(*m_elements.Lock(), element); }
    std::deque<Element> TakeAll() { return m_elements.Exchange({}); }

    // The element at that address; null if there is none.
    Element Find(const void* address) {
        const auto elements = m_elements.Lock();
        const auto found =
            std::ranges::find(*elements, address, [](const Element& e) -> const void* { return e.get(); });
        return found == elements->end() ? nullptr : *found;
    }

    // The list's lock is held throughout.
    void ForEach(const auto& visit) {
        const platform::DeferredWakeUps afterUnlocking;
        const auto elements = m_elements.Lock();
        for (const Element& element : *elements) visit(*element);
    }

private:
    Guarded<std::deque<Element>> m_elements;
};

// An event under a name that nobody else uses: the prefix and a hexadecimal number.
struct CNamedEvent {
    static CNamedEvent Create(std::string_view prefix, Event::Kind kind) {
        for (DWORD number = TickCount();; ++number) {
            std::string name = Format("%s%x", prefix, number);
            const Event event = Event::Named(name, kind);
            if (!event.ExistedAlready()) return {std::move(name), event};
        }
    }

    std::string name;
    Event event;
};

// First in, first out, with a named event that is set while the queue is not empty.
template <class T>
class CUnboundedQueue {
public:
    CUnboundedQueue() = default;
    ~CUnboundedQueue() { m_notEmpty.event.Reset(); }

    [[nodiscard]] const std::string& EventName() const { return m_notEmpty.name; }

    void Put(T item) {
        const platform::DeferredWakeUps afterUnlocking;
        const auto items = m_items.Lock();
        items->push_back(std::move(item));
        m_notEmpty.event.Set();
    }

    // S_FALSE when the queue is empty; E_FAIL, leaving the head where it is, when `accepts` refuses it.
    [[nodiscard]] HRESULT Get(const auto& accepts, T& item) {
        const auto items = m_items.Lock();
        if (items->empty()) return S_FALSE;
        if (!accepts(std::as_const(items->front()))) return E_FAIL;
        item = std::move(items->front());
        items->pop_front();
        if (items->empty()) m_notEmpty.event.Reset();
        return S_OK;
    }

private:
    CNamedEvent m_notEmpty = CNamedEvent::Create("CUnboundedQueue_", Event::ManualReset);
    Guarded<std::deque<T>> m_items;
};

struct InOrderOfArrival {
    bool operator()(const auto&, const auto&) const { return false; }
};

// A blocking queue of owned items. An item goes in before the first one that it `Precedes`. The cancel event ends
// every wait, and from then on nothing goes in.
template <class T, std::size_t Capacity, class Precedes = InOrderOfArrival>
class CBoundedQueue {
public:
    using Item = std::unique_ptr<T>;

    explicit CBoundedQueue(Event cancel) : m_cancel(std::move(cancel)) {}

    // The item is taken only on success.
    [[nodiscard]] bool Put(Item& item, Milliseconds timeout) {
        return PutWith([&] { return TryPut(item); }, timeout);
    }

    // For a caller that must wrap each TryPut in a lock of its own, which is then not held while it waits.
    [[nodiscard]] bool PutWith(const auto& tryPut, Milliseconds timeout) {
        if (tryPut()) return true;
        DebugPrint("[RILDrv]: Cmd/Rsp Queue m_nUsed %d @@", m_items.Lock()->size());
        const platform::Deadline deadline(timeout);
        while (platform::WaitAny({m_cancel, m_notFull}, deadline.Remaining()) == 1U) {
            if (tryPut()) return true;
        }
        return false;
    }

    // `reserve` lets the item in although the queue is full, by up to that many places.
    [[nodiscard]] bool TryPut(Item& item, std::size_t reserve = 0) {
        const platform::DeferredWakeUps afterUnlocking;
        const auto items = m_items.Lock();
        if (items->size() >= Capacity + reserve || m_cancel.IsSet()) return false;
        const auto place = std::ranges::find_if(*items, [&](const Item& other) { return Precedes{}(*item, *other); });
        // Inserting at the front of an empty deque would take a fresh block, and free it again at the next take.
        if (place == items->end()) {
            items->push_back(std::move(item));
        } else {
            items->insert(place, std::move(item));
        }
        if (items->size() == Capacity) m_notFull.Reset();
        m_inserted.Set();
        return true;
    }

    // S_OK, Error::TimedOut or Error::Cancelled. Only one thread may wait here.
    [[nodiscard]] HRESULT Get(Item& item, Milliseconds timeout) {
        const platform::Deadline deadline(timeout);
        while (!(item = TakeFirstMatching([](const T&) { return true; }))) {
            const auto woken = platform::WaitAny({m_cancel, m_inserted}, deadline.Remaining());
            if (woken != 1U) return woken ? Error::Cancelled : Error::TimedOut;
        }
        return S_OK;
    }

    // The head, if there is one and it matches. Nothing behind it is looked at.
    [[nodiscard]] Item TakeFirstMatching(const auto& matches) {
        const auto items = m_items.Lock();
        if (items->empty() || !matches(std::as_const(*items->front()))) return nullptr;
        Item head = std::move(items->front());
        items->pop_front();
        if (items->size() == Capacity - 1) m_notFull.Set();
        return head;
    }

    // Whether there is a head and it matches.
    [[nodiscard]] bool Peek(const auto& matches) {
        const auto items = m_items.Lock();
        return !items->empty() && matches(std::as_const(*items->front()));
    }

    std::vector<Item> TakeAll(const std::function<bool(const T&)>& matches = nullptr) {
        std::vector<Item> taken;
        const auto items = m_items.Lock();
        for (Item& item : *items) {
            if (!matches || matches(*item)) taken.push_back(std::move(item));
        }
        std::erase(*items, nullptr);
        if (!taken.empty() && items->size() < Capacity) m_notFull.Set();
        return taken;
    }

    // Signalled by every insertion, for a consumer that waits for more than this queue.
    [[nodiscard]] const Event& Inserted() const { return m_inserted; }

private:
    Event m_cancel;
    Event m_inserted;
    Event m_notFull{Event::ManualReset, true};
    Guarded<std::deque<Item>> m_items;
};

}  // namespace vantor
