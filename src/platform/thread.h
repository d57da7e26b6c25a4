#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// A thread that is joined when its handle goes.
class Thread {
public:
    Thread() noexcept;
    // Gives an empty handle when the system has no thread to spare. The name must outlive the thread.
    Thread(const char* name, std::function<void()> body);
    Thread(Thread&&) noexcept;
    Thread& operator=(Thread&&) noexcept;
    ~Thread();

    explicit operator bool() const { return m_state != nullptr; }
    [[nodiscard]] bool HasEnded() const;
    void Join();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Priorities run from 0, the most urgent, to 255. The model remembers them; the machine's scheduling is not touched.
inline constexpr int kNormalPriority = 251;
[[nodiscard]] bool CeSetThreadPriority(int priority);
int CurrentThreadPriority();

namespace model {
void RefuseThread(std::string_view name);
void RefusePriorities();
}  // namespace model

}  // namespace platform
