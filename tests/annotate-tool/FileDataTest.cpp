// Which revision each line of the newest text is attributed to, from the
// revision list's common runs: given runs, and runs the diff engine finds.

#include "AnnotateHistory.h"
#include "VFHMemReadStream.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWA::CFileData;
using VWA::TRevLCS;

// Names each change "c<changeset>/r<revision>" and records the questions.
class CNamingSource : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override
  {
    aAsked.push_back(std::to_string(nChangeID) + "/" + std::to_string(nRevision));
    VWA::TChange change;
    change.nChangeID = nChangeID;
    change.oName = pool.AddString(wxString::Format(L"c%u/r%u", nChangeID, nRevision));
    return change;
  }
  std::vector<std::string> aAsked;
};

TRevLCS Revision(uint32_t nRevision, uint32_t nChangeID, std::vector<VCM::TLCSSequence> aRuns = {})
{
  TRevLCS entry;
  entry.nRevision = nRevision;
  entry.nChangeID = nChangeID;
  for (const VCM::TLCSSequence& run : aRuns)
    entry.aRuns.Add(run);
  return entry;
}

// "text=change index" per line.
std::vector<std::string> Attribution(const std::string& strText, const std::vector<TRevLCS>& aList, int nTab = 0)
{
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  VCM::CArray<TRevLCS> aRevisions;
  for (const TRevLCS& entry : aList)
    aRevisions.Add(entry);
  CNamingSource source;
  CFileData data(&stream, aRevisions, source, nTab);
  EXPECT_EQ(data.aChanges.GetCount(), static_cast<int>(aList.size()));
  std::vector<std::string> aLines;
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    aLines.push_back(data.aLines[n].oText.GetString().ToUTF8String() + "=" +
                     std::to_string(data.aLines[n].nChangeIndex));
  return aLines;
}

TEST(FileDataTest, LinesOutsideTheCommonRunsBelongToTheNewerRevision)
{
  // X and Y came in with the newest revision; A, B and C are the base's.
  EXPECT_EQ(Attribution("X\nA\nB\nY\nC\n", {Revision(0, 7, {{1, 0, 2}, {4, 2, 1}}), Revision(0, 3)}),
            (std::vector<std::string>{"X=0", "A=1", "B=1", "Y=0", "C=1"}));
}

TEST(FileDataTest, EdgeCasesOfTheList)
{
  // No revisions: nothing is attributed.
  EXPECT_EQ(Attribution("a\nb\n", {}), (std::vector<std::string>{"a=-1", "b=-1"}));
  // One: every line is its, and its runs are never read.
  EXPECT_EQ(Attribution("a\nb\n", {Revision(2, 0, {{5, 9, 100}})}), (std::vector<std::string>{"a=0", "b=0"}));
  // No lines: the changes are still all there.
  EXPECT_TRUE(Attribution("", {Revision(1, 0), Revision(0, 4)}).empty());
  // A run that starts at the cursor attributes nothing before it.
  EXPECT_EQ(Attribution("a\nb\n", {Revision(0, 0, {{0, 0, 2}}), Revision(0, 1)}),
            (std::vector<std::string>{"a=1", "b=1"}));
}

TEST(FileDataTest, TabsBecomeTheTabWidthInSpaces)
{
  EXPECT_EQ(Attribution("a\tb\n", {Revision(0, 1)}, 4), std::vector<std::string>{"a    b=0"});
  EXPECT_EQ(Attribution("a\tb\n", {Revision(0, 1)}, 0), std::vector<std::string>{"a\tb=0"});
}

TEST(FileDataTest, TheSourceIsAskedOncePerEntryInListOrder)
{
  const std::string strText = "x\n";
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  VCM::CArray<TRevLCS> aRevisions;
  aRevisions.Add(Revision(0, 0, {{1, 1, 0}}));
  aRevisions.Add(Revision(2, 0, {{1, 1, 0}}));
  aRevisions.Add(Revision(0, 12));
  CNamingSource source;
  CFileData data(&stream, aRevisions, source, 0);
  EXPECT_EQ(source.aAsked, (std::vector<std::string>{"0/0", "0/2", "12/0"})) << "changeset/revision";
  EXPECT_EQ(data.aChanges[2].oName.GetString(), VCM::CString(L"c12/r0"));
}

// Three revisions compared by the diff engine, as the workspace generator
// does: each line belongs to the newest revision that brought it in, and a
// line a newer revision kept is never handed to an older one.
TEST(FileDataTest, RunsOfTheDiffEngineAttributeEachLineToTheRevisionThatAddedIt)
{
  const std::vector<std::vector<std::string>> aVersions = {
    {"one", "two changed", "three", "four"}, {"one", "two", "three", "four"}, {"one", "two", "three"}};
  VCM::CArray<TRevLCS> aRevisions;
  for (size_t i = 0; i < aVersions.size(); ++i)
  {
    TRevLCS entry = Revision(0, static_cast<uint32_t>(10 - i));
    if (i + 1 < aVersions.size())
      for (const VCM::TLCSSequence& run : TEST::EngineRuns(aVersions[i], aVersions[i + 1]))
        entry.aRuns.Add(run);
    aRevisions.Add(entry);
  }
  const std::string strNewest = "one\ntwo changed\nthree\nfour\n";
  VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
  CNamingSource source;
  CFileData data(&stream, aRevisions, source, 0);
  std::vector<int> aChanges;
  for (int n = 0; n < data.aLines.GetCount(); ++n)
    aChanges.push_back(data.aLines[n].nChangeIndex);
  EXPECT_EQ(aChanges, (std::vector<int>{2, 0, 2, 1}));
}

} // namespace
} // namespace KOLVEX
