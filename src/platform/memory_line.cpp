/*
 * Joins the driver's serial port and the modem's end through one shared Wire. Each direction has a
 * buffer under the common lock and an event that wakes the other side; bytes are stored before the
 * event is set, so whoever wakes finds them. Ports share ownership of the Wire and can therefore
 * outlive the MemoryLine.
 */
#include "platform/memory_line.h"

#include "platform/sync.h"

namespace platform::model {

struct MemoryLine::Wire {
    struct State {
        std::string portName;
        LineSettings settings;
        std::string toDriver;
        std::string toModem;
        std::uint32_t mask = 0;
        // Lets a pending wait notice that the mask was set again, even to the same value.
        std::uint32_t maskWrites = 0;
        std::uint32_t raisedEvents = 0;
    };

    Guarded<State> state;
    Event portNews;
    Event modemNews;
    // Set from the start, and stays set for every write until Stall resets it.
    Event takesBytes{Event::ManualReset, true};
};

class MemoryLine::Port final : public SerialPort {
public:
    explicit Port(std::shared_ptr<Wire> wire) : m_wire(std::move(wire)) {}

    [[nodiscard]] LineSettings Settings() const override { return m_wire->state.Lock()->settings; }
    bool Apply(const LineSettings& settings) override {
        m_wire->state.Lock()->settings = settings;
        return true;
    }
    bool RaiseDtr() override { return true; }
    [[nodiscard]] bool HasCarrier() const override { return false; }

    [[nodiscard]] std::uint32_t EventMask() const override { return m_wire->state.Lock()->mask; }

    void SetEventMask(std::uint32_t mask) override {
        const auto state = m_wire->state.Lock();
        state->mask = mask;
        ++state->maskWrites;
        m_wire->portNews.Set();
    }

    // Looks at the state before it first waits, so bytes or events that came earlier are not
    // missed. The lock is released at the end of each round, before the wait, or the other side
    // could never change the state.
    std::uint32_t WaitForEvents() override {
        const std::uint32_t maskWrites = m_wire->state.Lock()->maskWrites;
        for (;; m_wire->portNews.Wait()) {
            const auto state = m_wire->state.Lock();
            // Any call of SetEventMask during the wait ends it with 0, and so does a mask of 0.
            if (state->mask == 0 || state->maskWrites != maskWrites) return 0;
            // Raised events are used up here even if the mask leaves them out: with 5 raised and a
            // mask of 4, the result is 4 and the 1 is gone.
            std::uint32_t events = std::exchange(state->raisedEvents, 0);
            // Derived from the buffer and not stored, so it is reported again until Read has
            // emptied it.
            if (!state->toDriver.empty()) events |= CommEvent::Received;
            if (events & state->mask) return events & state->mask;
        }
    }

    // Never waits. With 10 bytes pending and room for 4 it gives 4 and leaves 6; an empty line
    // gives a count of 0, not nothing.
    std::optional<std::size_t> Read(std::span<char> buffer) override {
        const auto state = m_wire->state.Lock();
        const std::size_t count = state->toDriver.copy(buffer.data(), buffer.size());
        state->toDriver.erase(0, count);
        return count;
    }

    std::optional<std::size_t> Write(std::string_view bytes) override {
        // A stalled line holds the writer for up to the write time-out and then takes nothing;
        // otherwise the whole text is taken at once.
        if (!m_wire->takesBytes.Wait(m_writeTimeout)) return 0;
        m_wire->state.Lock()->toModem += bytes;
        m_wire->modemNews.Set();
        return bytes.size();
    }

private:
    std::shared_ptr<Wire> m_wire;
};

MemoryLine::MemoryLine() : m_wire(std::make_shared<Wire>()) {
    // Captures the Wire and not this, so the factory does not depend on the MemoryLine's lifetime.
    ConnectModem([wire = m_wire](std::string_view name) {
        wire->state.Lock()->portName = name;
        return std::make_unique<Port>(wire);
    });
}

void MemoryLine::Send(std::string_view bytes) {
    m_wire->state.Lock()->toDriver += bytes;
    m_wire->portNews.Set();
}

std::string MemoryLine::Receive(Milliseconds timeout) {
    if (!m_wire->modemNews.Wait(timeout)) return {};
    // Takes everything written so far, so several writes may arrive as one text. After Interrupt
    // it is empty if nothing was pending.
    return std::exchange(m_wire->state.Lock()->toModem, {});
}

void MemoryLine::Interrupt() {
    m_wire->modemNews.Set();
}

void MemoryLine::RaiseEvents(std::uint32_t commEvents) {
    m_wire->state.Lock()->raisedEvents |= commEvents;
    m_wire->portNews.Set();
}

void MemoryLine::Stall(bool stalled) {
    stalled ? m_wire->takesBytes.Reset() : m_wire->takesBytes.Set();
}

std::string MemoryLine::OpenedAs() const {
    return m_wire->state.Lock()->portName;
}

LineSettings MemoryLine::Settings() const {
    return m_wire->state.Lock()->settings;
}

}  // namespace platform::model
