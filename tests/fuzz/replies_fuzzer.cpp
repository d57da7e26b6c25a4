// Every reply parser: those of the requests, and those of the commands that a request sets off, such as the SIM's
// start-up. Input: the switches, a request (see rig.h), and then "part of a command|its reply|" any number of times.
#include "rig.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const BYTE* bytes, std::size_t size) {
    ByteReader data({bytes, size});
    BYTE switches = 0;
    if (!data.Read(switches)) return 0;
    const auto request = fuzz::Request::Read(data);

    fuzz::Rig& rig = fuzz::Rig::Next(switches);
    rig.intercept = [&](std::string_view command) -> std::optional<std::string> {
        Cursor script(AsText(data.Rest()));
        std::string_view part, reply;
        while (script.ReadUntilChar('|', part) && script.MatchPrefix("|") && script.ReadUntilChar('|', reply)) {
            if (Contains(command, part)) return std::string(reply) + "\r\n0\r";
            script.SkipOptional("|");
        }
        return std::nullopt;
    };
    rig.Send(request);
    rig.Run(6s);
    return 0;
}
