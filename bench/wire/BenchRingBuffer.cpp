// Moving 1 KiB frames through the ring buffer against copying the same bytes
// with memcpy: the frame path must stay within 4 times the copy's time.

#include "BenchRatio.h"
#include "kolvex/wire/WIRERingBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using KOLVEX::WIRE::CRingBuffer;

constexpr std::size_t kMessageSize = 1024;
constexpr int kFramesPerBatch = 8;

void RingBufferFrames(benchmark::State& state)
{
  const std::vector<std::uint8_t> source(kMessageSize, 0x5a);
  std::vector<std::uint8_t> target(kMessageSize);
  // Small enough to stay in the first-level cache like the baseline's two
  // buffers, and not a multiple of the frame size, so frames keep crossing
  // the wrap point.
  CRingBuffer ring(12 * 1024 + 100);
  for (auto _ : state)
  {
    for (int i = 0; i < kFramesPerBatch; ++i)
      ring.WriteMsg(source.data(), source.size());
    for (int i = 0; i < kFramesPerBatch; ++i)
    {
      const auto size = ring.PeekMsg();
      ring.ReadMsg(target.data(), *size);
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kFramesPerBatch * static_cast<int64_t>(kMessageSize));
}
BENCHMARK(RingBufferFrames);

void MemcpyFrames(benchmark::State& state)
{
  const std::vector<std::uint8_t> source(kMessageSize, 0x5a);
  std::vector<std::uint8_t> target(kMessageSize);
  for (auto _ : state)
  {
    for (int i = 0; i < kFramesPerBatch; ++i)
    {
      std::memcpy(target.data(), source.data(), source.size());
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(state.iterations() * kFramesPerBatch * static_cast<int64_t>(kMessageSize));
}
BENCHMARK(MemcpyFrames);

}  // namespace

KOLVEX_BENCH_RATIO("RingBufferFrames", "MemcpyFrames", 4.0);
