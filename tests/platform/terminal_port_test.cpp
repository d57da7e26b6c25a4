/*
 * Connects a terminal port to a pseudo-terminal that plays the modem, and checks the bytes, the
 * event waits, and what happens when the other end goes away. It runs on the real clock, since the
 * operating system does the waiting.
 */
#include "platform/terminal_port.h"

#include "platform/thread.h"
#include "support/phone.h"

namespace vantor::test {
namespace {

namespace CommEvent = platform::CommEvent;
constexpr DWORD kMask = CommEvent::Received | CommEvent::CarrierChanged;

class TerminalPort : public RealClockTest {
protected:
    // Does what another thread would: writes the mask until the pending wait has ended, and gives its events.
    DWORD InterruptedWait() {
        // Starts at a value that no test expects, so a 0 must have come from the wait.
        DWORD events = 0xFF;
        const Event ended;
        platform::Thread waiter("waiter", [&] {
            events = port->WaitForEvents();
            ended.Set();
        });
        while (!ended.Wait(1ms)) port->SetEventMask(kMask);
        return events;
    }

    // Must be declared before port, whose initialiser needs its path. It is optional so that a
    // test can hang up by resetting it.
    std::optional<platform::model::PseudoTerminal> modem{std::in_place};
    std::unique_ptr<platform::SerialPort> port = platform::OpenTerminalPort(modem->Path());
};

TEST_F(TerminalPort, CarriesBytesUnchangedInBothDirections) {
    ASSERT_TRUE(port->Apply({.baudRate = 115200, .flags = platform::LineSettings::kRtsHandshake}) && port->RaiseDtr());
    port->SetEventMask(kMask);
    // A terminal in its usual mode would act on 1A and 03 and translate the line ends; here they
    // must pass as data.
    EXPECT_EQ(port->Write("AT\r\x1A"), 4U);
    EXPECT_EQ(modem->Receive(), "AT\r\x1A");

    modem->Send("0\r\n\x03");
    EXPECT_EQ(port->WaitForEvents(), CommEvent::Received);
    std::string buffer(16, '\0');
    buffer.resize(port->Read(buffer).value_or(0));
    EXPECT_EQ(buffer, "0\r\n\x03");
}

TEST_F(TerminalPort, WritingTheMaskEndsAWaitWithNoEvents) {
    port->SetEventMask(kMask);
    EXPECT_EQ(InterruptedWait(), 0U);
}

TEST_F(TerminalPort, ALineThatHasGoneIsReportedOnceAndThenWaitedOn) {
    port->SetEventMask(kMask);
    modem.reset();
    EXPECT_TRUE(port->WaitForEvents() & CommEvent::CarrierChanged);
    // The loss is not reported a second time: this wait ends only through the mask, with no
    // events.
    EXPECT_EQ(InterruptedWait(), 0U);
    EXPECT_EQ(port->Write("AT\r"), std::nullopt);
}

TEST_F(TerminalPort, WhatIsNoTerminalDoesNotOpen) {
    // A character device, but not a terminal.
    EXPECT_FALSE(platform::OpenTerminalPort("/dev/null"));
}

}  // namespace
}  // namespace vantor::test
