// Exclude on a workspace folder against the local server, users A and B:
// the order of its steps (the question, the online stream, the revert, the
// delete unless the folder is being added, the server's exclusion) and
// every place where it stops, and the server's answers.

#include "PathExists.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROReposViewProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <wx/dialog.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int UNLISTED = 0xFFFF;
const unsigned int CHECKED_OUT = 0x1;
const char ARE_YOU_SURE[] = "Are you sure you want to exclude the folder 'dir'?";
const char UPDATE_QUESTION[] = "The workspace needs to be updated for these changes to be applied.";
const char EXCLUDE_FAILED[] = "Failed to exclude this folder. Please check the event log for more details.";

bool HasRow(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strText) != aRows.end();
}

VWX::CMappingFolderNode* FolderOf(TTwoUsers& t, unsigned int nID, const wchar_t* pszPath)
{
  VRO::TFolder folder;
  folder.nID = nID;
  return static_cast<VWX::CMappingFolderNode*>(t.pFactoryA->GetMappingFolderNode(folder, 1, VCM::CFilePath(pszPath)));
}

// The message of each box the client showed, in order.
CModalDriver::TStep Record(std::vector<std::string>& aShown)
{
  return [&aShown](wxDialog& dialog) {
    wxStaticText* pMessage = wxDynamicCast(dialog.FindWindow("stcMessage"), wxStaticText);
    aShown.push_back(pMessage != nullptr ? pMessage->GetLabel().utf8_string() : dialog.GetTitle().utf8_string());
  };
}

// Whether the server keeps dir out of the stream's workspaces: B's next
// update takes dir/a.txt off B's disk.
bool ServerExcludesDir(TTwoUsers& t)
{
  UpdateWorkspace(*t.wsB.GetObject());
  return !TEST::PathExists(t.strFolderB + "/dir/a.txt");
}

void RunExclude(VWX::CMappingFolderNode* pFolder)
{
  CBarePerspective tPsp;
  ASSERT_TRUE(pFolder->OnTreeUpdateUI(20195));
  EXPECT_TRUE(pFolder->OnTreeCmd(20195, VWX::CPerspectivePtr(&tPsp)));
}

} // namespace

// No to the question, or no online stream: nothing is touched, the edit
// stays checked out and the server is not asked.
TEST(WorkspaceExcludeGuiTest, NoOrAnOfflineServerTouchesNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    RunExclude(FolderOf(t, 5, L"dir"));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{ARE_YOU_SURE}));
    EXPECT_NE(TTwoUsers::State(ws, L"dir", L"a.txt") & CHECKED_OUT, 0u);

    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    t.a.pView->GoOffline();
    RunExclude(FolderOf(t, 5, L"dir"));
    t.a.pView->GoOnline();
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{ARE_YOU_SURE}));
    EXPECT_NE(TTwoUsers::State(ws, L"dir", L"a.txt") & CHECKED_OUT, 0u);
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/a.txt"), "edited\n");
    EXPECT_FALSE(ServerExcludesDir(t));
  });
}

// Declining the revert's question, or a delete that fails, stops before
// the server: the revert's answer decides, and a failed delete leaves the
// exclusion undone.
TEST(WorkspaceExcludeGuiTest, ADeclinedRevertOrAFailedDeleteStopsBeforeTheServer)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");
    CProbe::Record().nMessageBoxAnswer = -1;
    std::vector<std::string> aShown;
    CModalDriver tDriver;
    tDriver.Answer(wxID_YES, Record(aShown));
    tDriver.Answer(wxID_NO, Record(aShown));
    RunExclude(FolderOf(t, 5, L"dir"));
    ASSERT_EQ(aShown.size(), 2u) << ::testing::PrintToString(aShown);
    EXPECT_EQ(aShown[0], ARE_YOU_SURE);
    EXPECT_NE(TTwoUsers::State(ws, L"dir", L"a.txt") & CHECKED_OUT, 0u) << "not reverted";
    EXPECT_FALSE(ServerExcludesDir(t));

    // Yes to both and Cancel to the delete's own box: reverted, neither
    // deleted nor excluded.
    aShown.clear();
    tDriver.Answer(wxID_YES, Record(aShown));
    tDriver.Answer(wxID_YES, Record(aShown));
    tDriver.Answer(wxID_CANCEL, Record(aShown));
    RunExclude(FolderOf(t, 5, L"dir"));
    ASSERT_EQ(aShown.size(), 3u) << ::testing::PrintToString(aShown);
    EXPECT_EQ(aShown[2], "Delete Files");
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"a.txt") & CHECKED_OUT, 0u) << "reverted";
    EXPECT_NE(TTwoUsers::State(ws, L"dir", L"a.txt"), UNLISTED) << "not deleted";
    EXPECT_FALSE(ServerExcludesDir(t));

    // Yes to all; the folder's delete refused: not excluded.
    aShown.clear();
    VRW::CChangeProxy::ForceResult(L"DeleteFolder", L"dir", VRW::frFailed);
    tDriver.Answer(wxID_YES, Record(aShown));
    tDriver.Answer(wxID_NO, Record(aShown));
    RunExclude(FolderOf(t, 5, L"dir"));
    EXPECT_EQ(aShown.size(), 2u) << ::testing::PrintToString(aShown);
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));
    EXPECT_EQ(std::count(aShown.begin(), aShown.end(), std::string(UPDATE_QUESTION)), 0);
    EXPECT_FALSE(ServerExcludesDir(t));
  });
}

// The whole road: reverted, deleted, excluded, and the update offered.
TEST(WorkspaceExcludeGuiTest, RevertedThenDeletedThenExcludedOnTheServer)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    WriteFile(t.strFolderA + "/dir/a.txt", "edited\n");
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    tDriver.Answer(wxID_YES);
    RunExclude(FolderOf(t, 5, L"dir"));
    EXPECT_TRUE(tDriver.AllUsed()) << "the delete's own box";
    EXPECT_FALSE(TEST::PathExists(t.strFolderA + "/dir/a.txt"));
    const std::vector<std::string>& aBoxes = CProbe::Record().aMessageBoxes;
    ASSERT_FALSE(aBoxes.empty());
    EXPECT_EQ(aBoxes.front(), ARE_YOU_SURE);
    EXPECT_EQ(aBoxes.back(), UPDATE_QUESTION);
    ASSERT_EQ(aBoxes.size(), 3u) << ::testing::PrintToString(aBoxes);
    EXPECT_EQ(aBoxes[1], "The file contents have changed.  Proceed with Revert?");
    // Deleted with its folder: no longer a live file of the workspace.
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"a.txt"), UNLISTED);
    EXPECT_TRUE(ServerExcludesDir(t));
    EXPECT_FALSE(HasRow(EXCLUDE_FAILED));
  });
}

// A folder being added is reverted, never deleted: its files stay on the
// disk, no longer added.
TEST(WorkspaceExcludeGuiTest, AFolderBeingAddedIsRevertedNeverDeleted)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_EQ(::mkdir((t.strFolderA + "/fresh").c_str(), 0755), 0);
    WriteFile(t.strFolderA + "/fresh/one.txt", "1\n");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
      VCM::CFilePath folder(L"fresh");
      VCM::CFilePath file(L"fresh/one.txt");
      ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
      ASSERT_EQ(proxy->AddFile(file, true, nullptr, true, L"", L""), VRW::frSuccess);
      ASSERT_FALSE(proxy->Commit(false));
    }
    VRO::TFolder record;
    ASSERT_TRUE(t.pRootA != nullptr);
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(L"", false, 2);
    for (int i = 0; i < files->GetFolderCount(); ++i)
      if (files->GetFolder(i).strName == L"fresh")
        record.nID = files->GetFolder(i).nID;
    ASSERT_NE(record.nID, 0u);
    VWX::CMappingFolderNode* pFresh = static_cast<VWX::CMappingFolderNode*>(
      t.pFactoryA->GetMappingFolderNode(record, 1, VCM::CFilePath(L"fresh")));
    ASSERT_TRUE(pFresh->IsFolderBeingAdded());
    // Yes to the question; No to deleting the added files; Cancel to the
    // update.
    CProbe::Record().nMessageBoxAnswer = -1;
    std::vector<std::string> aShown;
    CModalDriver tDriver;
    tDriver.Answer(wxID_YES, Record(aShown));
    tDriver.Answer(wxID_NO, Record(aShown));
    tDriver.Answer(wxID_CANCEL, Record(aShown));
    RunExclude(pFresh);
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/fresh/one.txt"));
    EXPECT_EQ(TTwoUsers::State(ws, L"fresh", L"one.txt"), UNLISTED);
    ASSERT_EQ(aShown.size(), 3u) << ::testing::PrintToString(aShown);
    EXPECT_EQ(aShown[0], "Are you sure you want to exclude the folder 'fresh'?");
    EXPECT_EQ(aShown[2], UPDATE_QUESTION);
  });
}

// The server's refusals, each with its own row.
TEST(WorkspaceExcludeGuiTest, TheServersRefusalsEachHaveTheirRow)
{
  RunWithTwoUsers({"--force-answer", "1:117:1@1", "--force-answer", "1:117:4@2"}, [](TTwoUsers& t) {
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CModalDriver tDriver;
    tDriver.Answer(wxID_NO);
    tDriver.Answer(wxID_NO);
    RunExclude(FolderOf(t, 5, L"dir"));
    EXPECT_TRUE(HasRow(EXCLUDE_FAILED))
      << ::testing::PrintToString(LogPaneRows());
    RunExclude(FolderOf(t, 6, L"dir/sub"));
    EXPECT_TRUE(HasRow("Failed to exclude this folder. To use this feature you must enable the 'Exclude Folders "
                       "and Files' stream permission in the stream properties."))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(std::count(CProbe::Record().aMessageBoxes.begin(), CProbe::Record().aMessageBoxes.end(),
                         std::string(UPDATE_QUESTION)),
              0);
  });
}

// Folder paths that no workspace item may have: refused with the
// exclusion's failure before the question, so nothing is reverted,
// deleted or sent to the server.
TEST(WorkspaceExcludeGuiTest, AFolderPathBreakingThePathRulesIsRefusedBeforeAnything)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::vector<std::vector<const wchar_t*>> aCases = {
      {L"..", L"out"}, {L"dir", L".."}, {L".kolvex"}, {L"_KOLVEX", L"x"}, {L"a/b"}};
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    unsigned int nID = 4242;
    long nFailures = 0;
    for (const std::vector<const wchar_t*>& aItems : aCases)
    {
      VCM::CFilePath path;
      for (const wchar_t* pszItem : aItems)
        path.Add(pszItem);
      const std::string strShown = path.GeneratePath(L'/', false).ToUTF8String();
      VRO::TFolder record;
      record.nID = nID++;
      record.strName = path.GetLastItem();
      VWX::CMappingFolderNode* pFolder =
        static_cast<VWX::CMappingFolderNode*>(t.pFactoryA->GetMappingFolderNode(record, 1, path));
      const size_t nRows = LogPaneRows().size();
      RunExclude(pFolder);
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << strShown;
      const std::vector<std::string> aRows = LogPaneRows();
      EXPECT_EQ(aRows.size(), nRows + 1) << strShown << ::testing::PrintToString(aRows);
      EXPECT_EQ(std::count(aRows.begin(), aRows.end(), std::string(EXCLUDE_FAILED)), ++nFailures) << strShown;
    }
    EXPECT_FALSE(ServerExcludesDir(t));
  });
}

} // namespace TEST
} // namespace KOLVEX
