// The server's annotation of a file against the client's own diff: a
// history loaded into a stream, asked for through the repository view's
// annotate state, gives per revision the runs the client's engine finds,
// and the model built on them gives each line the version that wrote it.

#include "AnnotateHistory.h"
#include "AnnotateReplay.h"
#include "StoreRows.h"
#include "VFHMemReadStream.h"
#include "VROAnnotateState.h"
#include "VROFileEnum.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"
#include "WorkspaceFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

namespace KOLVEX {
namespace TEST {
namespace {

const uint32_t DEMO_TEST = 3;

std::vector<VCM::TLCSSequence> Runs(const VWA::TRevLCS& entry)
{
  std::vector<VCM::TLCSSequence> aRuns;
  for (int r = 0; r < entry.aRuns.GetCount(); ++r)
    aRuns.push_back(entry.aRuns[r]);
  return aRuns;
}

class AnnotateStateTest : public WorkspaceTest
{
protected:
  // The versions, oldest first, loaded as h.txt of demo_test.
  void Load(const std::vector<std::string>& aVersions, std::vector<std::string> args = {})
  {
    m_aVersions = aVersions;
    std::string strList;
    for (size_t v = 0; v < aVersions.size(); ++v)
    {
      m_tDir.Write("v" + std::to_string(v), aVersions[v]);
      strList += m_tDir.File("v" + std::to_string(v)) + "\n";
    }
    m_tDir.Write("list", strList);
    args.insert(args.end(), {"--load-history", std::to_string(DEMO_TEST) + ":h.txt:" + m_tDir.File("list")});
    Start("A", args);
  }

  VRW::TObjectInvokeRef<VRO::CReposView> View() { return m_pView->GetReposViewOnline(); }

  uint32_t FileID()
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = View()->GetStreamFileEnum(DEMO_TEST, L"", false, false);
    VRO::CFileEnum::TEntry entry;
    EXPECT_TRUE(files.IsOk() && files->GetFileByName(L"h.txt", entry));
    return entry.nID;
  }

  // The loaded changesets, newest first.
  std::vector<uint32_t> Changesets()
  {
    const std::string strRows =
      SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite",
                           "SELECT id FROM changeset WHERE description LIKE 'Version %' ORDER BY id DESC");
    std::vector<uint32_t> aIDs;
    std::istringstream in(strRows);
    for (std::string strID; std::getline(in, strID, ';');)
      aIDs.push_back(static_cast<uint32_t>(std::stoul(strID)));
    return aIDs;
  }

  // Each line's entry index, by the model on the server's list.
  std::vector<int32_t> Model(const VCM::CArray<VWA::TRevLCS>& aList, const std::string& strNewest)
  {
    VFH::CMemReadStream stream(strNewest.data(), strNewest.size(), false);
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    VWA::CFileData data(&stream, aList, source, 0);
    std::vector<int32_t> aIndices;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      aIndices.push_back(data.aLines[n].nChangeIndex);
    return aIndices;
  }

  std::vector<std::string> m_aVersions;
};

TEST_F(AnnotateStateTest, EachRevisionComesWithTheClientsRunsNewestFirst)
{
  Load({"title\none\ntwo\n", "title\none\ninserted\ntwo\n", "Title\none\ninserted\ntwo\n",
        "Title\ninserted\ntwo\nappended\n"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  EXPECT_EQ(View()->GetAnnotateState(), pState) << "made once and kept";
  const uint32_t nFile = FileID();
  ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 4, true, false, false));
  const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
  ASSERT_EQ(aList.GetCount(), 4);
  const std::vector<uint32_t> aChangesets = Changesets();
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_EQ(aList[i].nFirst, 0u);
    EXPECT_EQ(aList[i].nRevision, 0u);
    EXPECT_EQ(aList[i].nChangeID, aChangesets[static_cast<size_t>(i)]) << "entry " << i;
    if (i < 3)
    {
      EXPECT_EQ(Runs(aList[i]),
                EngineTextRuns(m_aVersions[static_cast<size_t>(3 - i)], m_aVersions[static_cast<size_t>(2 - i)]))
        << "entry " << i;
    }
  }
  EXPECT_EQ(aList[3].aRuns.GetCount(), 0);
  EXPECT_EQ(Model(aList, m_aVersions[3]), (std::vector<int32_t>{1, 2, 3, 0}));
  // From an older revision, fewer entries.
  ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 2, true, false, false));
  EXPECT_EQ(pState->GetRevisions().GetCount(), 2);
}

TEST_F(AnnotateStateTest, NothingToAnnotateIsAFailure)
{
  Load({"a\n", "b\n"}, {"--repository", "other:2"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  const uint32_t nFile = FileID();
  const std::string strOther =
    SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", "SELECT id FROM stream WHERE name = 'other'");
  ASSERT_FALSE(strOther.empty());
  const std::vector<std::pair<const char*, std::array<uint32_t, 3>>> aCases = {
    {"unknown file", {nFile + 1000, DEMO_TEST, 1}},
    {"revision 0", {nFile, DEMO_TEST, 0}},
    {"past the last", {nFile, DEMO_TEST, 3}},
    {"another repository's stream", {nFile, static_cast<uint32_t>(std::stoul(strOther)), 1}},
  };
  for (const auto& bad : aCases)
  {
    EXPECT_TRUE(pState->Initialise(bad.second[0], bad.second[1], bad.second[2], true, false, false)) << bad.first;
    EXPECT_EQ(pState->GetRevisions().GetCount(), 0) << bad.first;
  }
  EXPECT_FALSE(pState->Initialise(nFile, DEMO_TEST, 2, true, false, false));
}

// Line ends split alike on both ends: CR LF, a last line without an end,
// text beyond ASCII; and white space ignored keeps a re-indented line with
// the version that wrote it.
TEST_F(AnnotateStateTest, TheModelTracesEveryLineToTheTextThatWroteIt)
{
  Load({"keep\r\nold\r\nindent me\r\n", "keep\r\nnew \xC3\xA9t\xC3\xA9\r\nindent me\r\nno end",
        "keep\nnew \xC3\xA9t\xC3\xA9\nindent me\nno end\nmore",
        "keep\nnew \xC3\xA9t\xC3\xA9\n    indent me\nno end\nmore"});
  VRO::CAnnotateState* pState = View()->GetAnnotateState();
  ASSERT_NE(pState, nullptr);
  const uint32_t nFile = FileID();
  for (bool bIgnoreWhitespace : {false, true})
  {
    ASSERT_FALSE(pState->Initialise(nFile, DEMO_TEST, 4, true, bIgnoreWhitespace, false));
    const VCM::CArray<VWA::TRevLCS>& aList = pState->GetRevisions();
    ASSERT_EQ(aList.GetCount(), 4);
    std::vector<std::vector<VCM::TLCSSequence>> aRuns;
    for (int i = 0; i < aList.GetCount(); ++i)
    {
      aRuns.push_back(Runs(aList[i]));
      if (i < 3)
      {
        EXPECT_EQ(aRuns.back(), EngineTextRuns(m_aVersions[static_cast<size_t>(3 - i)],
                                               m_aVersions[static_cast<size_t>(2 - i)], bIgnoreWhitespace))
          << "entry " << i << " ignoring white space " << bIgnoreWhitespace;
      }
    }
    const std::vector<std::string> aNewest = TextLines(m_aVersions[3]);
    const std::vector<int32_t> aModel = Model(aList, m_aVersions[3]);
    EXPECT_EQ(aModel, ReplayAttribution(static_cast<uint32_t>(aNewest.size()), aRuns));
    const std::vector<int64_t> aOrigins = ReplayOrigins(static_cast<uint32_t>(aNewest.size()), aRuns);
    for (size_t n = 0; n < aNewest.size(); ++n)
    {
      const std::vector<std::string> aWriter = TextLines(m_aVersions[static_cast<size_t>(3 - aModel[n])]);
      ASSERT_LT(static_cast<size_t>(aOrigins[n]), aWriter.size());
      if (!bIgnoreWhitespace)
      {
        EXPECT_EQ(aWriter[static_cast<size_t>(aOrigins[n])], aNewest[n]) << "line " << n + 1;
      }
    }
    // "    indent me": the last version's without the flag, the first's with it.
    EXPECT_EQ(aModel[2], bIgnoreWhitespace ? 3 : 0);
    EXPECT_EQ(aModel[1], 2) << "new été";
    EXPECT_EQ(aModel[4], 1) << "more";
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
