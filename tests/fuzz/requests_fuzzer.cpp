// Every control code with any input of any length. No request may put a command of the client's making on the line.
// Input: the switches, and up to three requests (see rig.h).
#include <cstdio>

#include "core/util/strings.h"
#include "rig.h"

using namespace vantor;

namespace {

// Sending the caller's text is this one's job; the other fuzzers make that request.
bool IsRawCommand(const fuzz::Request& request) {
    constexpr DWORD kRawCommand = 51;
    return request.code == Ioctl::DevSpecific && request.input &&
           Blob::OfArray(*request.input).As<DWORD>() == kRawCommand;
}

// The dictionary offers the command "+ZQ", which the driver never sends, behind every way of ending a field.
bool IsSound(std::string_view written) {
    if (written.ends_with('\x1A')) return written.find_first_not_of(kHexDigits) == written.size() - 1;
    if (written == "\x1B\r" || written == "aT\r") return true;
    if (!written.starts_with("AT") || written.starts_with("AT+ZQ") || !written.ends_with('\r')) return false;

    written.remove_suffix(1);
    bool quoted = false;
    for (; !written.empty(); written.remove_prefix(1)) {
        if (static_cast<BYTE>(written.front()) < ' ' || (!quoted && written.starts_with(";+ZQ"))) return false;
        quoted ^= written.front() == '"';
    }
    return !quoted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const BYTE* bytes, std::size_t size) {
    ByteReader data({bytes, size});
    BYTE switches = 0;
    if (!data.Read(switches)) return 0;

    fuzz::Rig& rig = fuzz::Rig::Next(switches);
    rig.intercept = [](std::string_view written) {
        if (IsSound(written)) return std::nullopt;
        std::fprintf(stderr, "a request put this on the line: %s\n", MakePrintableForLog(written).c_str());
        std::abort();
    };
    for (int count = 0; count < 3 && !data.AtEnd(); ++count) {
        const auto request = fuzz::Request::Read(data);
        if (!IsRawCommand(request)) rig.Send(request);
        rig.Run(1s);
    }
    return 0;
}
