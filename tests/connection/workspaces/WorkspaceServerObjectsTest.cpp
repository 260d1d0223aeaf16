// The server objects a repository view hands out for workspaces: a file's
// revision enumeration and a workspace update, which tells the workspace
// what changed on the server without getting it.

#include "WorkspaceFixture.h"

#include "VCMSHA1Digest.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROFileRevnEnum.h"
#include "VROUpdateState.h"
#include "VRWFile.h"

#include <fstream>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

constexpr unsigned int DEMO_TEST = 3;

class WorkspaceServerObjectsTest : public WorkspaceTest
{
protected:
  VRW::TObjectInvokeRef<VRO::CReposView> View()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    return view;
  }

  uint32_t FileID(const wchar_t* pszFolder, const wchar_t* pszName, uint32_t nStreamID = DEMO_DEV)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = View()->GetStreamFileEnum(nStreamID, pszFolder, false, false);
    VRO::CFileEnum::TEntry entry;
    EXPECT_TRUE(files.IsOk() && files->GetFileByName(pszName, entry));
    return entry.nID;
  }

  // Each revision as "number changeset size bytes-digest".
  std::vector<std::string> Revisions(uint32_t nStreamID, uint32_t nFileID)
  {
    std::vector<std::string> aRevisions;
    VRW::TObjectInvokeRef<VRO::CFileRevnEnum> revisions = View()->GetFileRevnEnum(nStreamID, nFileID, false);
    EXPECT_TRUE(revisions.IsOk());
    if (!revisions.IsOk())
      return aRevisions;
    VRO::TFileRevn revision;
    unsigned int nPosition = 0;
    for (bool b = revisions->GetFirst(revision, nPosition); b; b = revisions->GetNext(revision, nPosition))
    {
      EXPECT_EQ(revision.strMIMEType, VCM::CString(L"text/plain"));
      aRevisions.push_back(std::to_string(revision.nID) + " " + std::to_string(revision.nChangesetID) + " " +
                           std::to_string(revision.nSize) + " " + revision.strSHA1.ToUTF8String());
    }
    revisions->Release();
    return aRevisions;
  }

  // Each entry as "kind stream revision changeset 'ID text' type path",
  // with a revision's description, user and time checked to be there.
  std::vector<std::string> History(uint32_t nStreamID, uint32_t nFileID, uint32_t nOptions = 0)
  {
    std::vector<std::string> aEntries;
    VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history = View()->GetFileHistoryEnum(nStreamID, nFileID, nOptions);
    EXPECT_TRUE(history.IsOk());
    if (!history.IsOk())
      return aEntries;
    VRO::THistoryItem entry;
    unsigned int nPosition = 0;
    for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
    {
      EXPECT_EQ(entry.strMIMEType, VCM::CString(L"text/plain"));
      if (entry.nKind == 1)
      {
        EXPECT_FALSE(entry.strDescription.empty());
        EXPECT_EQ(entry.nFileID, 0u) << "entries of the file asked for";
      }
      aEntries.push_back(std::to_string(entry.nKind) + " " + std::to_string(entry.nStreamID) + " " +
                         std::to_string(entry.nRevision) + " " + std::to_string(entry.nChangesetID) + " '" +
                         entry.pszChangeID.ToUTF8String() + "' " + std::to_string(entry.nChangeType) + " " +
                         entry.strPath.ToUTF8String());
    }
    history->Release();
    return aEntries;
  }

  static std::string Line(uint32_t nRevision, uint32_t nChangeset, const std::string& strBytes)
  {
    return std::to_string(nRevision) + " " + std::to_string(nChangeset) + " " + std::to_string(strBytes.size()) +
           " " + VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBytes.data(), strBytes.size())).ToUTF8String();
  }
};

TEST_F(WorkspaceServerObjectsTest, AFilesRevisionsAreListedOldestFirstWithTheirBytesDigests)
{
  Start();
  const uint32_t nA = FileID(L"", L"a.txt");
  std::vector<std::string> aExpected;
  for (uint32_t n = 1; n <= 5; ++n)
    aExpected.push_back(Line(n, n, "a " + std::to_string(n) + "\n"));
  EXPECT_EQ(Revisions(DEMO_DEV, nA), aExpected);
  const uint32_t nDirA = FileID(L"dir", L"a.txt");
  EXPECT_EQ(Revisions(DEMO_DEV, nDirA), std::vector<std::string>{Line(1, 1, "dir a\n")});

  EXPECT_TRUE(Revisions(DEMO_DEV, 4242).empty()) << "an unknown file";
  EXPECT_TRUE(Revisions(DEMO_TEST, nA).empty()) << "a file of another stream";
  EXPECT_TRUE(Revisions(77, nA).empty()) << "no such stream";

  // Deleted on the server: its one revision stays, the deletion is none.
  ASSERT_EQ(Clobber(DEMO_TEST, 0, L"", DEMO_DEV, L"dir"), 0u);
  EXPECT_EQ(Revisions(DEMO_DEV, nDirA), std::vector<std::string>{Line(1, 1, "dir a\n")});
}

TEST_F(WorkspaceServerObjectsTest, AFilesHistoryListsItsRevisionsNewestFirstWithTheirChangesets)
{
  Start();
  const uint32_t nA = FileID(L"", L"a.txt");
  std::vector<std::string> aExpected;
  for (uint32_t n = 5; n >= 1; --n)
    aExpected.push_back("1 " + std::to_string(DEMO_DEV) + " " + std::to_string(n) + " " + std::to_string(n) + " '" +
                        std::to_string(n) + "' " + (n == 1 ? "0" : "1") + " a.txt");
  EXPECT_EQ(History(DEMO_DEV, nA), aExpected);
  EXPECT_EQ(History(DEMO_DEV, FileID(L"dir", L"a.txt")),
            std::vector<std::string>{"1 " + std::to_string(DEMO_DEV) + " 1 1 '1' 0 dir/a.txt"});
  // demo, which demo_dev was made from at no changeset, holds an a.txt
  // too: its entry follows every revision; demo_dev has no child.
  std::vector<std::string> aWithParent = aExpected;
  aWithParent.push_back("2 1 1 7 'demo' 1 a.txt");
  EXPECT_EQ(History(DEMO_DEV, nA, 6), aWithParent);
  EXPECT_TRUE(History(DEMO_DEV, 4242).empty()) << "an unknown file";
  EXPECT_TRUE(History(DEMO_TEST, nA).empty()) << "a file of another stream";
  EXPECT_TRUE(History(77, nA).empty()) << "no such stream";
}

// demo_test's guide.txt has revisions 6 to 1, written by changesets 21 to
// 16. Three streams are made from demo_test, each holding a guide.txt of its
// own: at revision 3's changeset, at revision 1's and at the last one. Each
// child's entry stands after the revisions newer than the changeset it was
// made at; a child's history names demo_test after its own revision.
TEST_F(WorkspaceServerObjectsTest, AFilesHistoryPlacesEachRelatedStreamWhereItBranched)
{
  const std::string strImport = NewFolder("import");
  {
    std::ofstream(strImport + "/guide.txt") << "a guide of a child\n";
  }
  // The seed's streams end at 10; the three below are 11, 12 and 13.
  Start("A", {"--stream", "demo:stream:guide_fix::demo_test@18", "--stream", "demo:stream:guide_first::demo_test@16",
              "--stream", "demo:stream:guide_late::demo_test", "--import", "11:" + strImport, "--import",
              "12:" + strImport, "--import", "13:" + strImport});
  const uint32_t nGuide = FileID(L"", L"guide.txt", DEMO_TEST);
  std::vector<std::string> aOwn;
  for (uint32_t n = 6; n >= 1; --n)
    aOwn.push_back("1 3 " + std::to_string(n) + " " + std::to_string(n + 15) + " '" + std::to_string(n + 15) + "' " +
                   (n == 1 ? "0" : "1") + " guide.txt");
  ASSERT_EQ(History(DEMO_TEST, nGuide), aOwn) << "the seed's changesets are not where this test expects them";
  const std::vector<std::string> aChildren = History(DEMO_TEST, nGuide, 4);
  ASSERT_EQ(aChildren.size(), 9u);
  // A child's entry: its stream, revision 1 of its own guide.txt, the
  // changeset that imported it, the stream's name.
  auto child = [&](uint32_t nStream, const std::string& strName) {
    for (const std::string& strEntry : aChildren)
      if (strEntry.rfind("4 " + std::to_string(nStream) + " 1 ", 0) == 0 &&
          strEntry.find(" '" + strName + "' ") != std::string::npos)
        return strEntry;
    return std::string("no entry of ") + strName;
  };
  const std::string strFix = child(11, "guide_fix");
  const std::string strFirst = child(12, "guide_first");
  const std::string strLate = child(13, "guide_late");
  struct TCase
  {
    const char* pszLabel;
    uint32_t nStream;
    uint32_t nOptions;
    std::vector<std::string> aExpected;
  };
  const std::vector<TCase> aCases = {
    {"revisions alone", DEMO_TEST, 0, aOwn},
    // demo, above demo_test, holds no guide.txt.
    {"parents", DEMO_TEST, 2, aOwn},
    {"children", DEMO_TEST, 4, {strLate, aOwn[0], aOwn[1], aOwn[2], strFix, aOwn[3], aOwn[4], strFirst, aOwn[5]}},
    {"both", DEMO_TEST, 6, {strLate, aOwn[0], aOwn[1], aOwn[2], strFix, aOwn[3], aOwn[4], strFirst, aOwn[5]}},
  };
  for (const TCase& c : aCases)
    EXPECT_EQ(History(c.nStream, nGuide, c.nOptions), c.aExpected) << c.pszLabel;
  // From the child made at revision 3: its own revision, then demo_test's
  // guide.txt as it stands now.
  const std::vector<std::string> aFix = History(11, FileID(L"", L"guide.txt", 11), 2);
  ASSERT_EQ(aFix.size(), 2u);
  EXPECT_EQ(aFix[0].substr(0, 7), "1 11 1 ");
  EXPECT_EQ(aFix[1], "2 3 6 21 'demo_test' 1 guide.txt");
}

TEST_F(WorkspaceServerObjectsTest, AnUpdateTellsTheWorkspaceWhatChangedWithoutGettingIt)
{
  Start();
  const std::string strW = NewFolder("W");
  const uint32_t nID = AddMain(strW);
  ASSERT_NE(nID, 0u);
  VRW::TObjectRef<VRW::CWorkspace> workspace = Workspaces().GetWorkspaceByID(nID);
  ASSERT_TRUE(workspace.IsOk());
  VCM::CArray<VCM::CString> aConflicts;
  ASSERT_TRUE(UpdateWorkspace(workspace, 1, aConflicts));
  ASSERT_EQ(Clobber(DEMO_DEV, 4, L"", DEMO_DEV, L""), 0u);

  // Not the workspace's stream, nor an unknown workspace.
  EXPECT_FALSE(View()->BeginUpdate(nID, DEMO_TEST, VRW::CWorkspacePtr(workspace), 0).IsOk());
  EXPECT_FALSE(View()->BeginUpdate(nID + 100, DEMO_DEV, VRW::CWorkspacePtr(workspace), 0).IsOk());
  EXPECT_FALSE(View()->BeginUpdate(nID, DEMO_DEV, VRW::CWorkspacePtr(), 0).IsOk());

  VRW::TObjectInvokeRef<VRO::CUpdateState> early = View()->BeginUpdate(nID, DEMO_DEV, VRW::CWorkspacePtr(workspace), 0);
  ASSERT_TRUE(early.IsOk());
  EXPECT_FALSE(early->Finalise()) << "nothing started";
  early->Release();

  VRW::TObjectInvokeRef<VRO::CUpdateState> state = View()->BeginUpdate(nID, DEMO_DEV, VRW::CWorkspacePtr(workspace), 0);
  ASSERT_TRUE(state.IsOk());
  ASSERT_TRUE(state->Start());
  EXPECT_EQ(state->GetChangedCount(), 2u) << "a.txt and dir/b.txt changed after changeset 4";
  EXPECT_GT(state->GetHead(), workspace.GetObject()->GetRootSyncChangesetRef());
  EXPECT_TRUE(workspace.GetObject()->IsOutOfDate());
  VRW::TObjectInvokeRef<VRW::CFile> file = workspace.GetObject()->GetFile(VCM::CFilePath(L"a.txt"));
  ASSERT_TRUE(file.IsOk());
  EXPECT_EQ(file->GetStatus(nullptr), VRW::CFile::STATE_OUT_OF_DATE);
  EXPECT_EQ(ReadFile(strW + "/a.txt"), "a 5\n") << "told, not got";
  ASSERT_TRUE(state->Finalise());
  state->Release();
  EXPECT_TRUE(PollUntilLogged("server", "workspace " + std::to_string(nID) + " update finalised at changeset"));

  // Another user may not update A's workspace.
  workspace = VRW::TObjectRef<VRW::CWorkspace>();
  m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
  Connect("B");
  VRW::CWorkspacePtr stranger(new VRW::CWorkspace());
  EXPECT_FALSE(View()->BeginUpdate(nID, DEMO_DEV, stranger, 0).IsOk());
  EXPECT_TRUE(PollUntilLogged("server", "workspace " + std::to_string(nID) + " begin update: status 4"));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
