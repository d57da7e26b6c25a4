// A client's queue must not get slower when the client falls behind.
#include <benchmark/benchmark.h>

#include "core/util/blob.h"
#include "core/util/queues.h"

namespace vantor {
namespace {

void PutAndGetWithRecordsQueued(benchmark::State& state) {
    CUnboundedQueue<Blob> queue;
    for (int i = 0; i < state.range(); ++i) queue.Put(Blob::Of(i));
    Blob taken;
    for (auto _ : state) {
        queue.Put(Blob::Of(DWORD{1}));
        benchmark::DoNotOptimize(queue.Get([](const Blob&) { return true; }, taken));
    }
}
BENCHMARK(PutAndGetWithRecordsQueued)->Arg(10)->Arg(100'000);

}  // namespace
}  // namespace vantor
