// For the tests of the SIM's files.
#pragma once

#include "core/util/codecs.h"
#include "support/bench.h"
#include "vantor/equipment.h"
#include "vantor/sim_files.h"

namespace vantor::test {

class SimFilesTest : public DriverTest {
protected:
    static constexpr std::string_view kNotFound = "+CRSM: 148,4\r\n4\r";
    static constexpr std::string_view kWritten = "+CRSM: 144,0\r\n0\r";

    static std::string Holds(const std::string& hex) { return "+CRSM: 144,0," + hex + "\r\n0\r"; }

    // The completion of a read that gave these bytes.
    static auto Gives(const std::string& hex) {
        return SucceedsWith(static_cast<DWORD>(16 + hex.size() / 2), 7, 0x90, 0, HexToBytes(hex));
    }

    // The input of Ioctl::SendRestrictedSimCmd with all its parameters.
    static Bytes Access(SimCommand command, DWORD file, DWORD p1, DWORD p2, DWORD p3, const std::string& hex = {}) {
        return Pack(command, SimCommandParameters{.params = 0xF, .fileId = file, .p1 = p1, .p2 = p2, .p3 = p3},
                    HexToBytes(hex));
    }

    Record AskSim(std::string_view command, std::string_view reply, const Bytes& access) {
        return Ask(command, reply, Ioctl::SendRestrictedSimCmd, access);
    }

    // A request that the driver must answer itself.
    template <class Input>
    Record AskDriver(Ioctl code, const Input& input) {
        const HRESULT id = client.Request(code, input);
        EXPECT_TRUE(modem.IsSilent());
        return client.Completion(id);
    }

    // Switches the radio on with an unlocked card that has only these files, and gives all commands until it is ready.
    std::vector<std::string> BringSimUp(int cardType, const std::string& identity,
                                        const std::map<std::string, std::string>& files = {}) {
        modem.Always("AT+CPIN?", "+CPIN: READY\r\n0\r");
        modem.Always("AT+SIMTYPE", "+SIMTYPE: " + std::to_string(cardType) + "\r\n0\r");
        modem.Always("AT+CIMI", identity + "\r\n0\r");
        modem.Always("AT+CPBS?", "+CPBS: \"SM\",0,250\r\n0\r");
        modem.Always("AT+CRSM=", kNotFound);
        for (const auto& [command, reply] : files) modem.Always(command, reply);
        modem.AnsweredInBackground();

        client.Request(Ioctl::SetEquipmentState, EquipmentState::Full);
        modem.AnswerAll(20s);
        modem.Always("AT+CRSM=", "");
        for (const auto& file : files) modem.Always(file.first, "");
        client.Broadcasts();
        return modem.AnsweredInBackground();
    }
};

}  // namespace vantor::test
