// The dump of a large binary file against reading the same file in 1 MB
// blocks into a SHA-1: the dump shows only its first bytes and then hashes
// the rest, so it should cost little more than the hashing. A small binary
// is dumped in a sliver of that time.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "FakeProxy.h"
#include "VCMSHA1Digest.h"
#include "VCMTempFilePath.h"
#include "VDBMIMERecord.h"
#include "VFHFileReadStream.h"
#include "VRMFileViewPreprocessor.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const size_t LARGE_BYTES = 512u * 1024 * 1024;
const size_t SMALL_BYTES = 3000;
const unsigned int BLOCK = 1024 * 1024;

// A directory of random binaries, made once and removed at exit.
class CBinaries
{
public:
  CBinaries()
  {
    char szTemplate[] = "/tmp/kvx-bench-dump-XXXXXX";
    if (::mkdtemp(szTemplate) != nullptr)
      m_strDir = szTemplate;
    m_strLarge = Write("large.bin", LARGE_BYTES);
    m_strSmall = Write("small.bin", SMALL_BYTES);
    VCM::CTempFilePath::SetDefaultDirectory(wxString::FromUTF8(m_strDir + "/dumps"));
    std::filesystem::create_directories(m_strDir + "/dumps");
  }
  ~CBinaries()
  {
    std::error_code error;
    std::filesystem::remove_all(m_strDir, error);
  }

  const std::string& Large() const { return m_strLarge; }
  const std::string& Small() const { return m_strSmall; }
  // Each dump is a new file; they go between runs.
  void ClearDumps() const
  {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_strDir + "/dumps", error))
      std::filesystem::remove(entry.path(), error);
  }

private:
  std::string Write(const char* pszName, size_t nBytes) const
  {
    const std::string strPath = m_strDir + "/" + pszName;
    std::ofstream file(strPath, std::ios::binary);
    std::mt19937_64 random(42);
    std::vector<uint64_t> aBlock(BLOCK / sizeof(uint64_t));
    for (size_t nDone = 0; nDone < nBytes; nDone += BLOCK)
    {
      for (uint64_t& n : aBlock)
        n = random();
      file.write(reinterpret_cast<const char*>(aBlock.data()), static_cast<std::streamsize>(std::min<size_t>(BLOCK, nBytes - nDone)));
    }
    return strPath;
  }

  std::string m_strDir;
  std::string m_strLarge;
  std::string m_strSmall;
};

const CBinaries& Binaries()
{
  static const CBinaries s_binaries;
  return s_binaries;
}

void Dump(benchmark::State& state, const std::string& strPath)
{
  TEST::CFakeProxy proxy;
  VDB::TMIMERecord type;
  type.Flags = L"b";
  for (auto _ : state)
  {
    VFH::CReadStream* pOutput = nullptr;
    bool bConverted = false;
    const bool bResult = VRM::CFileViewPreprocessor(&proxy).Preprocess(
      nullptr, wxString::FromUTF8(strPath), type, true, VCM::CString(), pOutput, bConverted);
    benchmark::DoNotOptimize(bResult);
    delete pOutput;
    state.PauseTiming();
    Binaries().ClearDumps();
    state.ResumeTiming();
  }
}

void BM_DumpLargeBinary(benchmark::State& state)
{
  Dump(state, Binaries().Large());
}
BENCHMARK(BM_DumpLargeBinary)->Iterations(KOLVEX::BENCH::SmokeOr(3))->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DumpSmallBinary(benchmark::State& state)
{
  Dump(state, Binaries().Small());
}
// The same unit as the baseline: the ratio is taken between the times as reported.
BENCHMARK(BM_DumpSmallBinary)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HashLargeBinary(benchmark::State& state)
{
  std::unique_ptr<char[]> pBlock(new char[BLOCK]);
  for (auto _ : state)
  {
    VFH::CFileReadStream stream;
    stream.Open(wxString::FromUTF8(Binaries().Large()), VFH::CFileReadStream::OPEN_BINARY);
    VCM::CSHA1Digest digest;
    unsigned int nRead = 0;
    while ((nRead = stream.Read(pBlock.get(), BLOCK, false)) > 0)
      digest.Update(pBlock.get(), nRead);
    benchmark::DoNotOptimize(digest.Final());
  }
}
BENCHMARK(BM_HashLargeBinary)->Iterations(KOLVEX::BENCH::SmokeOr(3))->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("BM_DumpLargeBinary/iterations:3/real_time", "BM_HashLargeBinary/iterations:3/real_time", 1.2);
KOLVEX_BENCH_RATIO("BM_DumpSmallBinary/real_time", "BM_HashLargeBinary/iterations:3/real_time", 0.01);
