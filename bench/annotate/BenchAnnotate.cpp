// The annotate model against the diff engine that feeds it: a seeded history
// of one 10,000-line file over 1,000 revisions (each revision five edits: 60 %
// replace a line, 20 % delete 1-3 lines, 20 % insert 1-3). The baseline reads
// every version file into the engine and diffs each consecutive pair; the
// model, given the revision list ready, must cost a tenth of that, and grow
// no worse than linearly with the revisions. Before timing, the model's
// attribution is checked against the brute-force replay.

#include "AnnotateReplay.h"
#include "BenchFolder.h"
#include "BenchRatio.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelper.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;

const uint32_t FILE_LINES = 10000;
const uint32_t REVISIONS = 1000;
const uint32_t LONG_REVISIONS = 2000;

class CNoSource : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int, VCM::CStringPool&) override
  {
    VWA::TChange change;
    change.nChangeID = nChangeID;
    return change;
  }
};

// Versions oldest first, as line numbers into one growing supply of
// distinct texts.
std::vector<std::vector<uint32_t>> MakeVersions(uint32_t nRevisions)
{
  std::mt19937 random(20240101);
  uint32_t nNextText = 0;
  std::vector<std::vector<uint32_t>> aVersions(1);
  for (uint32_t n = 0; n < FILE_LINES; ++n)
    aVersions[0].push_back(nNextText++);
  while (aVersions.size() < nRevisions)
  {
    std::vector<uint32_t> aLines = aVersions.back();
    for (int e = 0; e < 5; ++e)
    {
      const uint32_t nKind = random() % 10;
      const uint32_t nAt = static_cast<uint32_t>(random() % aLines.size());
      const uint32_t nCount = 1 + static_cast<uint32_t>(random() % 3);
      if (nKind < 6)
        aLines[nAt] = nNextText++;
      else if (nKind < 8)
        aLines.erase(aLines.begin() + nAt, aLines.begin() + std::min<size_t>(aLines.size(), nAt + nCount));
      else
        for (uint32_t k = 0; k < nCount; ++k)
          aLines.insert(aLines.begin() + nAt, nNextText++);
    }
    aVersions.push_back(std::move(aLines));
  }
  return aVersions;
}

std::string Text(const std::vector<uint32_t>& aLines)
{
  std::string strText;
  for (uint32_t n : aLines)
    strText += "line " + std::to_string(n) + " of the benchmark's file\n";
  return strText;
}

struct THistory
{
  std::unique_ptr<BENCH::CBenchFolder> pFolder;
  // Oldest first.
  std::vector<std::string> aPaths;
  std::string strNewest;
  VCM::CArray<VWA::TRevLCS> aList;
};

void ReadInto(VCM::CDiffFile& file, const std::string& strPath)
{
  VFH::CFileReadStream stream;
  if (!stream.Open(wxString::FromUTF8(strPath), VFH::CFileReadStream::OPEN_TEXT))
    return;
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  file.ReadFileData(&stream, false);
}

// The versions written out, and their revision list newest first from the
// engine's runs; the attribution checked against the replay.
THistory MakeHistory(uint32_t nRevisions)
{
  THistory history;
  history.pFolder = std::make_unique<BENCH::CBenchFolder>("annotate");
  const std::vector<std::vector<uint32_t>> aVersions = MakeVersions(nRevisions);
  for (size_t v = 0; v < aVersions.size(); ++v)
  {
    history.aPaths.push_back(history.pFolder->Path() + "/v" + std::to_string(v));
    std::ofstream(history.aPaths.back(), std::ios::binary) << Text(aVersions[v]);
  }
  history.strNewest = Text(aVersions.back());
  std::vector<std::vector<VCM::TLCSSequence>> aRuns;
  VCM::CDiffManager diff;
  for (size_t v = aVersions.size(); v-- > 0;)
  {
    VWA::TRevLCS entry;
    entry.nChangeID = static_cast<uint32_t>(v + 1);
    aRuns.emplace_back();
    if (v > 0)
    {
      VCM::CDiffFile newer;
      VCM::CDiffFile older;
      ReadInto(newer, history.aPaths[v]);
      ReadInto(older, history.aPaths[v - 1]);
      diff.DoDiff(newer, older);
      entry.aRuns = diff.m_arrLCS;
      for (int r = 0; r < diff.m_arrLCS.GetCount(); ++r)
        aRuns.back().push_back(diff.m_arrLCS[r]);
    }
    history.aList.Add(entry);
  }
  VFH::CMemReadStream stream(history.strNewest.data(), history.strNewest.size(), false);
  CNoSource source;
  VWA::CFileData data(&stream, history.aList, source, 0);
  const std::vector<int32_t> aReplay = TEST::ReplayAttribution(static_cast<uint32_t>(aVersions.back().size()), aRuns);
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    if (aReplay[static_cast<size_t>(n)] != data.aLines[n].nChangeIndex)
    {
      std::fprintf(stderr, "annotate: line %d is given to %d, the replay gives %d\n", n + 1,
                   data.aLines[n].nChangeIndex, aReplay[static_cast<size_t>(n)]);
      std::abort();
    }
  return history;
}

const THistory& History(uint32_t nRevisions)
{
  static THistory s_short = MakeHistory(REVISIONS);
  if (nRevisions == REVISIONS)
    return s_short;
  static THistory s_long = MakeHistory(LONG_REVISIONS);
  return s_long;
}

void AnnotateEngineReplay(benchmark::State& state)
{
  const THistory& history = History(REVISIONS);
  for (auto _ : state)
  {
    VCM::CDiffManager diff;
    auto pOlder = std::make_unique<VCM::CDiffFile>();
    ReadInto(*pOlder, history.aPaths[0]);
    for (size_t v = 1; v < history.aPaths.size(); ++v)
    {
      auto pNewer = std::make_unique<VCM::CDiffFile>();
      ReadInto(*pNewer, history.aPaths[v]);
      diff.DoDiff(*pNewer, *pOlder);
      benchmark::DoNotOptimize(diff.m_arrLCS.GetCount());
      pOlder = std::move(pNewer);
    }
  }
}
BENCHMARK(AnnotateEngineReplay)->Unit(benchmark::kMillisecond)->Iterations(1);

void Model(benchmark::State& state, uint32_t nRevisions)
{
  const THistory& history = History(nRevisions);
  for (auto _ : state)
  {
    VFH::CMemReadStream stream(history.strNewest.data(), history.strNewest.size(), false);
    CNoSource source;
    VWA::CFileData data(&stream, history.aList, source, 0);
    benchmark::DoNotOptimize(data.aLines.GetCount());
  }
}

void AnnotateModel1000(benchmark::State& state)
{
  Model(state, REVISIONS);
}
BENCHMARK(AnnotateModel1000)->Unit(benchmark::kMillisecond);

void AnnotateModel2000(benchmark::State& state)
{
  Model(state, LONG_REVISIONS);
}
BENCHMARK(AnnotateModel2000)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("AnnotateModel1000", "AnnotateEngineReplay", 0.1);
KOLVEX_BENCH_RATIO("AnnotateModel2000", "AnnotateModel1000", 2.3);

} // namespace
