#pragma once

#include <mutex>
#include <utility>

namespace platform {

// A value that can be reached only through its lock:
//
//     g_table.Lock()->clear();                  // for one statement
//     const auto table = g_table.Lock();        // until the end of the scope
template <class T, class Mutex>
class BasicGuarded {
public:
    class Access {
    public:
        Access(Mutex& mutex, T& value) : m_lock(mutex), m_value(value) {}
        T* operator->() const { return &m_value; }
        T& operator*() const { return m_value; }

    private:
        std::scoped_lock<Mutex> m_lock;
        T& m_value;
    };

    BasicGuarded() = default;
    explicit BasicGuarded(T value) : m_value(std::move(value)) {}

    [[nodiscard]] Access Lock() { return {m_mutex, m_value}; }
    [[nodiscard]] T Load() const {
        const std::scoped_lock lock(m_mutex);
        return m_value;
    }
    void Store(T value) { *Lock() = std::move(value); }
    T Exchange(T value) { return std::exchange(*Lock(), std::move(value)); }

private:
    mutable Mutex m_mutex;
    T m_value{};
};

}  // namespace platform
