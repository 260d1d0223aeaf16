/*
 * Generates file histories from a seed and supplies the common runs between neighbouring versions.
 * MakeHistory draws a first version, derives each later one with NextVersion, then walks back from
 * the newest to pair every version with its predecessor. One generator is passed through all the
 * steps, so adding or reordering a draw changes every history that follows from a seed. Versions
 * are stored oldest first and runs newest first, so entry i describes version size - 1 - i.
 */
#include "AnnotateHistory.h"

#include "AnnotateReplay.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"

#include <wx/string.h>

namespace KOLVEX {
namespace TEST {

namespace {

// Uniform in 0 to nLimit - 1. A limit of 0 is answered without a draw, because nLimit - 1 would
// wrap to the largest uint32_t.
uint32_t Below(std::mt19937& random, uint32_t nLimit)
{
  return nLimit == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, nLimit - 1)(random);
}

std::string TextOf(uint32_t nText)
{
  // Text 0 is the empty line; the others short and distinct.
  return nText == 0 ? std::string() : "t" + std::to_string(nText);
}

// Applies one to four edits in a row, each to the result of the one before. An empty text has
// nothing to replace or delete, so there every kind of edit becomes an insertion.
std::vector<std::string> NextVersion(std::mt19937& random, std::vector<std::string> aLines, const THistoryShape& shape)
{
  const uint32_t nEdits = 1 + Below(random, 4);
  for (uint32_t e = 0; e < nEdits; ++e)
  {
    const uint32_t nKind = Below(random, 3);
    const uint32_t nSize = static_cast<uint32_t>(aLines.size());
    if (nKind == 0 && nSize > 0)
      aLines[Below(random, nSize)] = TextOf(Below(random, shape.nTexts));
    else if (nKind == 1 && nSize > 0)
    {
      const uint32_t nAt = Below(random, nSize);
      // Cut to the lines left from nAt on: with 5 lines and nAt 4, a draw of 3 still deletes just
      // one.
      const uint32_t nCount = std::min(nSize - nAt, 1 + Below(random, 3));
      aLines.erase(aLines.begin() + nAt, aLines.begin() + nAt + nCount);
    }
    else
    {
      const uint32_t nAt = Below(random, nSize + 1);
      // The inner min keeps the unsigned subtraction from wrapping when the text is already longer
      // than nMaxLines. With a maximum of 50, a text of 49 lines has room for one more, and at 50
      // the count is 0 and the edit changes nothing.
      const uint32_t nCount = std::min(shape.nMaxLines - std::min(shape.nMaxLines, nSize), 1 + Below(random, 3));
      for (uint32_t k = 0; k < nCount; ++k)
        aLines.insert(aLines.begin() + nAt, TextOf(Below(random, shape.nTexts)));
    }
  }
  return aLines;
}

std::string Joined(const std::vector<std::string>& aLines)
{
  std::string strText;
  for (const std::string& strLine : aLines)
    strText += strLine + "\n";
  return strText;
}

} // namespace

std::string TAnnotateHistory::NewestText() const
{
  return aVersions.empty() ? std::string() : Joined(aVersions.back());
}

std::string TAnnotateHistory::Describe(uint32_t nSeed) const
{
  std::string strText = "seed " + std::to_string(nSeed) + "\n";
  // The test comes before the decrement, so the unsigned index reaches 0 and stops there. With
  // three versions, v = 2 is entry 0 and v = 0 is entry 2; aRuns must hold a list for each
  // version.
  for (size_t v = aVersions.size(); v-- > 0;)
  {
    const size_t nEntry = aVersions.size() - 1 - v;
    strText += "entry " + std::to_string(nEntry) + ": [";
    for (const std::string& strLine : aVersions[v])
      strText += "'" + strLine + "' ";
    strText += "] runs " + DescribeRuns(aRuns[nEntry]) + "\n";
  }
  return strText;
}

TAnnotateHistory MakeHistory(uint32_t nSeed, TRunSource source, const THistoryShape& shape)
{
  std::mt19937 random(nSeed);
  TAnnotateHistory history;
  // The shape's maximum must not be below its minimum, or the unsigned difference wraps. The
  // defaults 1 and 12 give 1 + Below(12), so 1 to 12 revisions.
  const uint32_t nRevisions = shape.nMinRevisions + Below(random, shape.nMaxRevisions - shape.nMinRevisions + 1);
  std::vector<std::string> aFirst;
  const uint32_t nFirstLines = Below(random, shape.nMaxLines + 1);
  for (uint32_t n = 0; n < nFirstLines; ++n)
    aFirst.push_back(TextOf(Below(random, shape.nTexts)));
  history.aVersions.push_back(aFirst);
  while (history.aVersions.size() < nRevisions)
    history.aVersions.push_back(NextVersion(random, history.aVersions.back(), shape));
  // Three versions give the pairs (2,1) and (1,0), then the empty list for version 0, which has no
  // predecessor. That last list keeps aRuns as long as aVersions.
  for (size_t v = history.aVersions.size(); v-- > 0;)
  {
    if (v == 0)
    {
      history.aRuns.emplace_back();
      break;
    }
    const std::vector<std::string>& aNewer = history.aVersions[v];
    const std::vector<std::string>& aOlder = history.aVersions[v - 1];
    history.aRuns.push_back(source == TRunSource::Engine ? EngineRuns(aNewer, aOlder)
                                                         : ArbitraryRuns(random, static_cast<uint32_t>(aNewer.size()),
                                                                         static_cast<uint32_t>(aOlder.size())));
  }
  return history;
}

std::vector<VCM::TLCSSequence> EngineRuns(const std::vector<std::string>& aNewer,
                                          const std::vector<std::string>& aOlder)
{
  return EngineTextRuns(Joined(aNewer), Joined(aOlder));
}

std::vector<VCM::TLCSSequence> EngineTextRuns(const std::string& strNewer, const std::string& strOlder,
                                              bool bIgnoreWhitespace, bool bIgnoreCase)
{
  // The engine reads wide text, as a file stream turned into it delivers.
  const std::wstring strWideNewer = wxString::FromUTF8(strNewer).ToStdWstring();
  const std::wstring strWideOlder = wxString::FromUTF8(strOlder).ToStdWstring();
  // The stream takes its length in bytes, hence the factor: where wchar_t has four bytes, ten
  // characters are 40.
  VFH::CMemReadStream newer(strWideNewer.data(), strWideNewer.size() * sizeof(wchar_t), false);
  VFH::CMemReadStream older(strWideOlder.data(), strWideOlder.size() * sizeof(wchar_t), false);
  newer.SetTextKind(VFH::encUTF8, true);
  older.SetTextKind(VFH::encUTF8, true);
  VCM::CDiffFile newerFile;
  VCM::CDiffFile olderFile;
  newerFile.ReadFileData(&newer, false);
  olderFile.ReadFileData(&older, false);
  newerFile.GenerateHash(bIgnoreWhitespace, bIgnoreCase);
  olderFile.GenerateHash(bIgnoreWhitespace, bIgnoreCase);
  VCM::CDiffManager diff;
  // The newer file goes first, so that the left side of a run is the newer text, as ArbitraryRuns
  // builds it and the replay reads it.
  diff.DoDiff(newerFile, olderFile);
  std::vector<VCM::TLCSSequence> aRuns;
  for (int r = 0; r < diff.m_arrLCS.GetCount(); ++r)
    aRuns.push_back(diff.m_arrLCS[r]);
  return aRuns;
}

std::vector<std::string> TextLines(const std::string& strText)
{
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  VCM::CString strLine;
  std::vector<std::string> aLines;
  while (stream.ReadLine(strLine))
    aLines.push_back(strLine.ToUTF8String());
  return aLines;
}

// Walks both texts forward with independent gaps of 0 to 3 lines, so runs ascend on both sides and
// never overlap. A gap may be 0 on both sides, so neighbouring runs can touch.
std::vector<VCM::TLCSSequence> ArbitraryRuns(std::mt19937& random, uint32_t nNewer, uint32_t nOlder)
{
  std::vector<VCM::TLCSSequence> aRuns;
  uint32_t nAtNewer = 0;
  uint32_t nAtOlder = 0;
  for (;;)
  {
    nAtNewer += Below(random, 4);
    nAtOlder += Below(random, 4);
    if (nAtNewer >= nNewer || nAtOlder >= nOlder)
      break;
    const uint32_t nRoom = std::min(nNewer - nAtNewer, nOlder - nAtOlder);
    // Zero-length runs too, which cover nothing and must change nothing.
    const uint32_t nCount = Below(random, std::min<uint32_t>(nRoom, 6) + 1);
    aRuns.emplace_back(static_cast<int32_t>(nAtNewer), static_cast<int32_t>(nAtOlder), static_cast<int32_t>(nCount));
    nAtNewer += nCount;
    nAtOlder += nCount;
  }
  // Half of the lists end with a zero-length run at the ends of both texts, so lists with and
  // without a closing run both occur.
  if (Below(random, 2) == 0)
    aRuns.emplace_back(static_cast<int32_t>(nNewer), static_cast<int32_t>(nOlder), 0);
  return aRuns;
}

// Expects each list to hold whole triples, since the run count is its size divided by 3. The lists
// {0, 0, 5} and {} give 0, 0, 20, 1, 0, 0, 5 and then 0, 0, 19, 0.
std::vector<uint32_t> AnnotationValues(const std::vector<std::vector<uint32_t>>& aRunsPerEntry)
{
  std::vector<uint32_t> aValues;
  uint32_t nChangeset = 20;
  for (const std::vector<uint32_t>& aRuns : aRunsPerEntry)
  {
    aValues.insert(aValues.end(), {0, 0, nChangeset--, static_cast<uint32_t>(aRuns.size() / 3)});
    aValues.insert(aValues.end(), aRuns.begin(), aRuns.end());
  }
  return aValues;
}

} // namespace TEST
} // namespace KOLVEX
