// Decoding a full message should take at most six times as long as merely turning its hex into bytes.
#include <benchmark/benchmark.h>

#include "core/util/codecs.h"
#include "services/messaging/pdu.h"

namespace vantor {
namespace {

// An SMS-DELIVER of 160 characters, behind its service centre.
std::string FullMessage() {
    Bytes septets(160);
    for (std::size_t i = 0; i < septets.size(); ++i) septets[i] = 'a' + i % 26;
    return "0791947122720014040C91947110325476000002101021436580A0" + BytesToHex(PackSeptets(septets));
}

void SmsHexToBytesFloor(benchmark::State& state) {
    std::array<BYTE, 256> values{};
    for (BYTE value = 0; value < 16; ++value) values["0123456789ABCDEF"[value]] = value;
    const std::string hex = FullMessage();
    const auto* digits = reinterpret_cast<const BYTE*>(hex.data());
    const std::size_t count = hex.size() / 2;
    BYTE bytes[256];
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits);
        for (std::size_t i = 0; i < count; ++i) bytes[i] = values[digits[2 * i]] << 4 | values[digits[2 * i + 1]];
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(SmsHexToBytesFloor);

void SmsDecodeDeliver(benchmark::State& state) {
    const std::string hex = FullMessage();
    const auto decode = [&] { return ParseMessagePDU(hex, MessageDirection::Incoming, ServiceCentreField::Present); };
    if (const auto message = decode(); !message || message->deliver.userData.textLength != 160) {
        state.SkipWithError("the message does not decode");
    }
    for (auto _ : state) {
        auto message = decode();
        benchmark::DoNotOptimize(message);
    }
}
BENCHMARK(SmsDecodeDeliver);

}  // namespace
}  // namespace vantor
