// Any output of the modem, in any chunking, with or without a command waiting.
// Input: the switches, the size of a chunk, a request (see rig.h), and the output.
#include "rig.h"

using namespace vantor;

extern "C" int LLVMFuzzerTestOneInput(const BYTE* bytes, std::size_t size) {
    ByteReader data({bytes, size});
    BYTE switches = 0;
    BYTE chunkSize = 0;
    if (!data.Read(switches) || !data.Read(chunkSize)) return 0;

    fuzz::Rig& rig = fuzz::Rig::Next(switches);
    rig.Send(fuzz::Request::Read(data));
    platform::model::Settle();
    while (!data.AtEnd()) {
        const ByteView chunk = data.First(chunkSize > 0 ? chunkSize : size).Rest();
        rig.Line().Send(AsText(chunk));
        platform::model::Settle();
        data = data.From(chunk.size());
    }
    rig.Run(1s);
    return 0;
}
