// What the tests of calls and supplementary services share.
#pragma once

#include "core/util/strings.h"
#include "platform/kernel.h"
#include "support/bench.h"
#include "vantor/supplementary.h"

namespace vantor::test {

class CallsTest : public DriverTest {
protected:
    static constexpr std::string_view kVoiceRing = "+CRING: VOICE\r\n";

    static DialRequest ToDial(std::string_view number, CallType type = CallType::Voice, DWORD options = 0) {
        DialRequest request{.type = type, .options = options};
        SafeCopyA(request.number, number);
        return request;
    }

    static AddressRecord Number(std::u16string_view digits, AddressType type = AddressType::Unknown) {
        AddressRecord record{.cbSize = 528, .params = 7, .type = type, .plan = NumberingPlan::Telephony};
        SafeCopyW(record.address, digits);
        return record;
    }

    static SubAddressRecord SubAddress(std::u16string_view text, DWORD type) {
        SubAddressRecord record{.cbSize = 524, .params = 3, .type = type};
        SafeCopyW(record.subAddress, text);
        return record;
    }

    // The word in which other programs see that a voice call (0x20) or a video call (0x20000) rings, and that a video
    // call is set up (0x80000).
    static DWORD CallStateWord() { return platform::get_virtual_address(0x81000, 0x4000)[0x824 / 4]; }

    static std::optional<DWORD> Info(std::string_view name) { return Get(Key::PhoneInfo, name); }

    // Accepts all that the request sends, and gives it.
    template <class... Arguments>
    std::vector<std::string> Sent(Ioctl code, const Arguments&... arguments) {
        const HRESULT id = client.Request(code, arguments...);
        auto commands = modem.AnswerAll();
        EXPECT_THAT(client.Completion(id), Succeeds());
        return commands;
    }

    std::vector<CallInfoRecord> List(const std::string& lines) {
        const Record list = Ask("AT+CLCC\r", lines + "0\r", Ioctl::GetCallList);
        EXPECT_THAT(list, Succeeds());
        return list.AsArray<CallInfoRecord>();
    }

    Record LineIs(DWORD modemStatus) {
        return Ask("AT+CPAS\r", "+CPAS: " + std::to_string(modemStatus) + "\r\n0\r", Ioctl::GetLineStatus);
    }

    // The one notification that a report gives.
    template <class T>
    T Only(Notify code, std::string_view report) {
        const auto broadcasts = Report(report);
        EXPECT_THAT(broadcasts, ElementsAre(Is(code))) << report;
        return broadcasts.empty() ? T{} : broadcasts[0].As<T>();
    }
};

class RunningCallsTest : public CallsTest {
protected:
    void SetUp() override { Start(); }
};

}  // namespace vantor::test
