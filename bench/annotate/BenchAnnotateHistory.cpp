/*
 * Builds a reproducible file history on disk, with the newest text and the line matches between
 * neighbouring versions that the annotate model takes as input. MakeVersions edits lists of
 * numbers, Text turns them into file contents, and MakeHistory writes, diffs and checks the result
 * before AnnotateHistory caches it. Files and aPaths run oldest first, while aList runs newest
 * first.
 */
#include "BenchAnnotateHistory.h"

#include "AnnotateReplay.h"
#include "VCMDiffManager.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VWAFileData.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

namespace KOLVEX {
namespace BENCH {

namespace {

const uint32_t FILE_LINES = 10000;

// Versions oldest first, as numbers into one growing supply of distinct
// line texts.
std::vector<std::vector<uint32_t>> MakeVersions(uint32_t nRevisions)
{
  // The fixed seed and plain remainders give the same history on each run; a standard distribution
  // could differ between library implementations.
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
      // Of ten kinds, 0 to 5 replace one line, 6 and 7 delete up to three, 8 and 9 insert one to
      // three. New lines take unused numbers, so a text never returns once it is gone. Deletion is
      // clamped to the end: with 100 lines, nAt 99 and nCount 3, just one line goes.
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

TAnnotateHistory MakeHistory(uint32_t nRevisions)
{
  TAnnotateHistory history;
  history.pFolder = std::make_unique<CBenchFolder>("annotate");
  const std::vector<std::vector<uint32_t>> aVersions = MakeVersions(nRevisions);
  std::string strList;
  for (size_t v = 0; v < aVersions.size(); ++v)
  {
    history.aPaths.push_back(history.pFolder->Path() + "/v" + std::to_string(v));
    std::ofstream(history.aPaths.back(), std::ios::binary) << Text(aVersions[v]);
    strList += history.aPaths.back() + "\n";
  }
  history.strList = history.pFolder->Path() + "/list";
  std::ofstream(history.strList, std::ios::binary) << strList;
  history.strNewest = Text(aVersions.back());
  VCM::CDiffManager diff;
  // Counts down to 0 inclusive, since v is tested before it is decremented: three versions give
  // change IDs 3, 2, 1. The oldest has no predecessor, so its entry keeps no runs.
  for (size_t v = aVersions.size(); v-- > 0;)
  {
    VWA::TRevLCS entry;
    entry.nChangeID = static_cast<uint32_t>(v + 1);
    if (v > 0)
    {
      VCM::CDiffFile newer;
      VCM::CDiffFile older;
      ReadVersion(newer, history.aPaths[v]);
      ReadVersion(older, history.aPaths[v - 1]);
      diff.DoDiff(newer, older);
      entry.aRuns = diff.m_arrLCS;
    }
    history.aList.Add(entry);
  }
  CNoChangeDetails source;
  // A history whose attribution disagrees with the independent replay ends the program, so no time
  // is measured on a wrong result.
  if (!AttributionMatchesReplay(history.strNewest, history.aList, source))
    std::abort();
  return history;
}

} // namespace

// A file that cannot be opened leaves the passed object as it was, without a report.
void ReadVersion(VCM::CDiffFile& file, const std::string& strPath)
{
  VFH::CFileReadStream stream;
  if (!stream.Open(wxString::FromUTF8(strPath), VFH::CFileReadStream::OPEN_TEXT))
    return;
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  file.ReadFileData(&stream, false);
}

VWA::TChange CNoChangeDetails::GetChangeInfo(unsigned int nChangeID, unsigned int, VCM::CStringPool&)
{
  VWA::TChange change;
  change.nChangeID = nChangeID;
  return change;
}

// Compares, line by line, the index the model assigns with the one the replay derives from the
// same runs, and stops at the first difference.
bool AttributionMatchesReplay(const std::string& strNewest, const VCM::CArray<VWA::TRevLCS>& aList,
                              VWA::IFileDataGeneratorHelper& source)
{
  VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
  VWA::CFileData data(&stream, aList, source, 0);
  std::vector<std::vector<VCM::TLCSSequence>> aRuns;
  for (int i = 0; i < aList.GetCount(); ++i)
  {
    aRuns.emplace_back();
    for (int r = 0; r < aList[i].aRuns.GetCount(); ++r)
      aRuns.back().push_back(aList[i].aRuns[r]);
  }
  const std::vector<int32_t> aReplay = TEST::ReplayAttribution(static_cast<uint32_t>(data.aLines.GetCount()), aRuns);
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    if (aReplay[static_cast<size_t>(n)] != data.aLines[n].nChangeIndex)
    {
      std::fprintf(stderr, "annotate: line %d is given to %d, the replay gives %d\n", n + 1,
                   static_cast<int>(data.aLines[n].nChangeIndex), static_cast<int>(aReplay[static_cast<size_t>(n)]));
      return false;
    }
  return true;
}

// Each number made once, when first asked: a smoke run asks for a short
// one only.
const TAnnotateHistory& AnnotateHistory(uint32_t nRevisions)
{
  // References to map elements survive later insertions, so a history already handed out stays
  // valid when another size is made.
  static std::map<uint32_t, TAnnotateHistory> s_mapMade;
  auto it = s_mapMade.find(nRevisions);
  if (it == s_mapMade.end())
    it = s_mapMade.emplace(nRevisions, MakeHistory(nRevisions)).first;
  return it->second;
}

} // namespace BENCH
} // namespace KOLVEX
