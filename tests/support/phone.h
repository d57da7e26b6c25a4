#pragma once

#include <gmock/gmock.h>

#include "core/util/settings.h"
#include "platform/journal.h"
#include "platform/model.h"
#include "platform/registry.h"
#include "platform/simulated_clock.h"

namespace vantor::test {

using platform::journal::Kind;
using platform::model::Settle;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;
using ::testing::Not;
using ::testing::SizeIs;
using ::testing::StartsWith;

// A healthy phone with an empty registry, on the real clock.
class RealClockTest : public ::testing::Test {
protected:
    RealClockTest() {
        platform::model::Reset();
        platform::journal::StartRecording();
    }

    static std::vector<std::string> Journal(Kind kind) { return platform::journal::Lines(kind); }
    static std::vector<std::string> Journal() { return platform::journal::AllLines(); }

    static void Set(std::string_view key, std::string_view name, platform::registry::Value value) {
        platform::registry::Set(key, name, std::move(value));
    }

    // Nothing when the value is missing or of another type.
    template <class T = DWORD>
    static std::optional<T> Get(std::string_view key, std::string_view name) {
        const auto value = platform::registry::Query(key, name);
        return value && std::holds_alternative<T>(*value) ? std::optional{std::get<T>(*value)} : std::nullopt;
    }
};

// The same on the simulated clock.
class PlatformTest : public RealClockTest {
protected:
    explicit PlatformTest(platform::model::SimulatedClock::Threads threads = platform::model::SimulatedClock::TakeTurns)
        : m_clock(threads) {}

    // Lets that much time pass, and all that is due by then happen.
    static void Advance(Milliseconds duration) {
        platform::Sleep(duration);
        Settle();
    }

private:
    platform::model::SimulatedClock m_clock;
};

}  // namespace vantor::test
