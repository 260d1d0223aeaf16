// Framing a data chunk straight into the outgoing buffer's free space (path
// B, no check sum) against copying the same bytes with memcpy: the framing
// should cost little more than the one copy of the data it makes.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "FakeClientSide.h"
#include "FakeProxy.h"
#include "VFHMemReadStream.h"
#include "VRMConnectionImpl.h"
#include "VRWObjectInvokeRef.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace KOLVEX;

const unsigned int CHUNK_SIZE = 65525;

class CNewServerProxy : public TEST::CFakeProxy
{
public:
  bool IsServerVersionAtLeast(int, int, bool) override { return true; }
};

class CBenchConnection : public VRM::CConnectionImpl
{
public:
  using VRM::CConnectionImpl::CConnectionImpl;
  using VRM::CConnectBase::GetOutgoing;
};

void BM_QueueChunkPathB(benchmark::State& state)
{
  // The workspace benchmarks' setting holds the process's client side.
  BENCH::EndSetting();
  TEST::CFakeClientSide app;
  CNewServerProxy proxy;
  VRW::TObjectInvokeRef<CBenchConnection> connection(new CBenchConnection(&proxy));
  std::vector<uint8_t> aData(CHUNK_SIZE, 0x5a);
  for (auto _ : state)
  {
    VFH::CMemReadStream stream(aData.data(), aData.size(), false);
    unsigned int nQueued = connection->QueueDataMsg(5, 9, &stream, CHUNK_SIZE, false);
    benchmark::DoNotOptimize(nQueued);
    // As the socket would: take the frame out again.
    WIRE::CRingBuffer::TConstBlock block = connection->GetOutgoing().GetPtrForRead();
    benchmark::DoNotOptimize(block.data);
    connection->GetOutgoing().FinaliseRead(block.size);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * CHUNK_SIZE);
}
BENCHMARK(BM_QueueChunkPathB);

void BM_MemcpyChunk(benchmark::State& state)
{
  std::vector<uint8_t> aData(CHUNK_SIZE, 0x5a);
  std::vector<uint8_t> aTarget(CHUNK_SIZE + 12);
  for (auto _ : state)
  {
    std::memcpy(aTarget.data() + 12, aData.data(), CHUNK_SIZE);
    benchmark::DoNotOptimize(aTarget.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * CHUNK_SIZE);
}
BENCHMARK(BM_MemcpyChunk);

KOLVEX_BENCH_RATIO("BM_QueueChunkPathB", "BM_MemcpyChunk", 2.0);

} // namespace
