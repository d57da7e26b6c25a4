/*
 * Starts the driver library through its entry points against a modelled modem, registry and
 * devices, then checks the registry, the journal, the presence event and the commands on the line.
 * The tests play the modem for a client's requests, and a request reaches the line only after the
 * start-up commands. Tests on Startup compare elapsed time exactly, while the last test uses the
 * real clock and a pseudo terminal.
 */
#include "platform/device.h"
#include "platform/kernel.h"
#include "platform/terminal_port.h"
#include "support/bench.h"
#include "vantor/equipment.h"

namespace vantor::test {
namespace {

using Startup = DriverTest;
using StartupOnRealClock = RealClockTest;

// Opens the event by name without creating it, so an event that does not exist and one that exists
// but is not set both give false.
bool IsPresent() {
    const auto present = Event::OpenExisting("RILDrv_Present");
    return present && present->IsSet();
}

TEST_F(Startup, SetsThePortUpAndAnnouncesItself) {
    // The 3 is stored before Start so that the 0 read below proves that start-up overwrote a
    // left-over value.
    Set(Key::PhoneInfo, "LEDCount", 3U);
    Set(R"(HKEY_LOCAL_MACHINE\Software\ZYT\ATDbgLog)", "Enable", 1U);
    platform::model::SetColdBoot();
    Start();

    EXPECT_EQ(modem.Line().OpenedAs(), "COM6:");
    EXPECT_EQ(modem.Line().Settings().baudRate, 115200U);
    EXPECT_EQ(modem.Line().Settings().flags, 0x2097U);
    EXPECT_TRUE(IsPresent());
    EXPECT_EQ(Get(Key::PhoneInfo, "LEDCount"), 0U);
    EXPECT_EQ(Get<std::u16string>(Key::PhoneInfo, "MTCallID"), u"NULL");
    EXPECT_EQ(Get(Key::Driver, "CurrentAddressId"), 0xFFFFFFFF);
    EXPECT_THAT(Journal(Kind::Program), ElementsAre(R"(\Windows\Horavane.exe)"));
    EXPECT_THAT(Journal(Kind::PortLog), Contains("RIL Ver   : 09042700"));

    Unload();
    EXPECT_FALSE(IsPresent());
    EXPECT_THAT(Journal(Kind::Event), IsSupersetOf({"class 0x2 code 0x4003", "class 0x2 code 0x4004"}));
}

TEST_F(Startup, WithoutAWaveDeviceItServesButSkipsThePhoneFeatures) {
    platform::model::RemoveDevice("WAV1:");
    Start();
    EXPECT_TRUE(IsPresent());
    EXPECT_EQ(Get(Key::Driver, "CurrentAddressId"), std::nullopt);
    EXPECT_THAT(Ask("AT+CPAS\r", "+CPAS: 0\r\n0\r", Ioctl::GetLineStatus), SucceedsWith(1));
}

TEST_F(Startup, AFailureIsReportedAndLeavesNothingBehind) {
    // Each row pairs a fault with the exact time Load takes to give up. A modem that cannot be
    // opened costs 2 s and refused priorities 10 s; the other faults must fail without any
    // waiting.
    const std::pair<void (*)(), Milliseconds> faults[] = {
        {platform::model::RefuseMappings, 0s},
        {[] { platform::model::UseRegistryFile("/"); }, 0s},
        {[] { platform::model::ConnectModem([](auto) { return nullptr; }); }, 2s},
        {platform::model::RefusePriorities, 10s},
        {[] { platform::model::RefuseThread("ResponseThread"); }, 0s},
    };
    for (const auto& [cause, takes] : faults) {
        // The previous row's driver is unloaded before the model is reset, and the fault goes in
        // last, just before the load that has to meet it.
        Unload();
        platform::model::Reset();
        const platform::model::MemoryLine line;
        cause();
        const DWORD start = TickCount();
        EXPECT_FALSE(Load());
        EXPECT_EQ(ElapsedSince(start), takes);
        EXPECT_FALSE(IsPresent());
        EXPECT_THAT(Journal(Kind::Event), Contains("class 0x80000000 code 0x8005: 0"));
    }
}

TEST_F(Startup, RequestsWaitForTheInitialisationAndFailWithIt) {
    ASSERT_TRUE(Load());
    const HRESULT id = client.Request(Ioctl::GetSignalQuality);
    // The increment answers OK to each command that is not the bare AT, and the body checks that
    // the waiting request has not slipped in between. The loop stops with AT itself still
    // unanswered, so that the error below becomes its reply.
    for (std::string command; (command = modem.Next()) != "AT\r"; modem.Ok()) ASSERT_NE(command, "AT+CSQ\r");
    EXPECT_THAT(client.Broadcasts(), IsEmpty());

    modem.Reply(kError);
    EXPECT_THAT(client.Broadcasts(), ElementsAre(Carries(Notify::EquipmentState, 20, 4, 0, 0, 1)));
    // The error does not stop the remaining set-up commands, but the queued request is never sent
    // and completes with a failure of its own.
    EXPECT_THAT(modem.AnswerAll(), AllOf(Contains("AT+BANDSET=0\r"), Not(Contains("AT+CSQ\r"))));
    EXPECT_THAT(client.Completion(id), FailsWith(HRESULT(0x8100005D)));
}

TEST_F(Startup, UnloadingReleasesAClientThatWaitsForRoom) {
    Start();
    for (int i = 0; i < 101; ++i) client.Request(Ioctl::GetSignalQuality);
    // Starts as S_OK so that the E_FAIL checked later can only come from the released call.
    HRESULT blocked = S_OK;
    platform::Thread caller("caller", [&] { blocked = client.Request(Ioctl::GetSignalQuality); });
    // Gives the caller time to reach its wait. Deinit must then come before Join, because the
    // caller returns only once the unloading releases it.
    Settle();
    EXPECT_TRUE(ENTRY_POINT(*library, RIL_Deinit)(std::exchange(context, nullptr)));
    caller.Join();
    EXPECT_EQ(blocked, E_FAIL);
    EXPECT_FALSE(client.Control(Ioctl::NoOperation));
}

TEST_F(Startup, ItCanBeStartedAgainAndUnloadedWithoutDeinit) {
    Start();
    client.Close();
    // Deinit refuses a null context, yet the presence event is no longer set afterwards, and the
    // real context can still be given back.
    EXPECT_FALSE(ENTRY_POINT(*library, RIL_Deinit)(nullptr));
    EXPECT_FALSE(IsPresent());
    EXPECT_TRUE(ENTRY_POINT(*library, RIL_Deinit)(std::exchange(context, nullptr)));

    // The new context goes straight to the client and is not kept, so destroying the library is
    // the only thing that ends this second run.
    ASSERT_TRUE(client.Open(*library, ENTRY_POINT(*library, RIL_Init)(0)));
    EXPECT_THAT(modem.AnswerAll(), Contains("ATZE0S0=0Q0V0X3&C1&D1\r"));
    EXPECT_THAT(Ask("AT+CPAS\r", "+CPAS: 0\r\n0\r", Ioctl::GetLineStatus), Succeeds());
    client.Close();
    library.reset();
    EXPECT_FALSE(IsPresent());
}

TEST_F(Startup, ASecondStartInTheSameProcessBeginsAfresh) {
    constexpr std::string_view kStartUpString = "ATZE0S0=0Q0V0X3&C1&D1\r";
    constexpr std::string_view kSignalTimeout = R"(HKEY_LOCAL_MACHINE\Software\Microsoft\RIL\APIInfo\91)";
    Start();
    EXPECT_THAT(Ask("AT+CSQ\r", "+CSQ: 2,0\r\n0\r", Ioctl::GetSignalQuality), Succeeds());
    EXPECT_THAT(Ask("AT+CLCC\r", "+CLCC: 2,0,0,0,0\r\n0\r", Ioctl::GetCallList), Succeeds());
    // The list has just reported call 2, so the arguments 3 and 2 become AT+CHLD=12. After the
    // restart the same arguments become a CUSD command, which shows that the call was forgotten.
    EXPECT_THAT(Ask("AT+CHLD=12\r", kOk, Ioctl::ManageCalls, 3, 2), Succeeds());

    client.Close();
    EXPECT_TRUE(ENTRY_POINT(*library, RIL_Deinit)(std::exchange(context, nullptr)));
    // Written between the two starts: the first driver has already sent AT+CSQ under the old
    // setting, so a time-out kept from then would show below.
    Set(kSignalTimeout, "Timeout", 3000U);
    context = ENTRY_POINT(*library, RIL_Init)(0);
    ASSERT_TRUE(client.Open(*library, context));

    // A modem that restarts while the driver has not yet set it up is simply set up.
    const HRESULT queued = client.Request(Ioctl::GetLineStatus);
    // Request numbers begin at 1 again, although the first driver had already handed out several.
    EXPECT_EQ(queued, 1);
    modem.Send("\r\nAT-Command Interpreter ready\r\n");
    modem.Always("AT+CPAS", "+CPAS: 0\r\n0\r");
    EXPECT_THAT(modem.AnswerAll(), Contains(kStartUpString).Times(1));
    EXPECT_THAT(client.Completion(queued), SucceedsWith(1));

    // The call that the first driver knew is none of this one's, and the time-out is read anew.
    EXPECT_THAT(Ask("AT+CUSD=1,\"12\",15\r", kOk, Ioctl::ManageCalls, 3, 2), Succeeds());
    const DWORD start = TickCount();
    client.Request(Ioctl::GetSignalQuality);
    // AT+CSQ is left unanswered, so the driver's next command arrives when the 3000 ms have run
    // out.
    modem.Expect("AT+CSQ\r").Expect("aT\r");
    EXPECT_EQ(ElapsedSince(start), 3s);
}

TEST_F(Startup, TheVirtualSerialPortNeverOpens) {
    void* port = ENTRY_POINT(library.emplace(), COM_Init)(0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(ENTRY_POINT(*library, COM_Open)(port, 0, 0), nullptr);
    EXPECT_TRUE(ENTRY_POINT(*library, COM_Deinit)(port));
    EXPECT_FALSE(ENTRY_POINT(*library, COM_Deinit)(nullptr));
}

TEST_F(StartupOnRealClock, ARequestMakesTheRoundTripOverAPty) {
    platform::model::PseudoTerminal line;
    platform::model::ConnectModem([&](auto) { return platform::OpenTerminalPort(line.Path()); });
    // A read may bring only part of a command, so bytes collect until a CR: "AT+C" and then "SQ\r"
    // make one command. The thread ends when Receive gives nothing.
    const platform::Thread modem("modem", [&] {
        std::string command;
        for (std::string bytes; !(bytes = line.Receive()).empty();) {
            if (!(command += bytes).ends_with('\r')) continue;
            const std::string received = std::exchange(command, {});
            if (received == "AT+CSQ\r") {
                line.Send("+CSQ: 2,0\r\n0\r");
            } else {
                line.Send(received == kMarker ? kMarkerAnswer : kOk);
            }
        }
    });

    const DriverLibrary library;
    void* context = ENTRY_POINT(library, RIL_Init)(0);
    // The client lives only inside the if, so it is gone before Deinit runs.
    if (Client client; client.Open(library, context)) {
        // On the AT+CSQ scale a 2 stands for -113 + 2 * 2 = -109 dBm.
        EXPECT_EQ(client.Completion(client.Request(Ioctl::GetSignalQuality)).As<SignalQualityRecord>().strength, -109);
    }
    EXPECT_TRUE(ENTRY_POINT(library, RIL_Deinit)(context));
    line.Stop();
}

}  // namespace
}  // namespace vantor::test
