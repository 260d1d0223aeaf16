// The commands of a workspace folder that act through the server: submit,
// the compare of outstanding changes, custom actions, the database
// statistics, the framework's copy, cut and paste, and the merge and
// shelved changeset dialogs, against the local server with users A and B.

#include "CustomActionRecords.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROCustomActionEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXCommandIDs.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXStreamCompareNode.h"
#include "VWXWSChangesetDlgNode.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

VWX::CMappingFolderNode* DirNode(TTwoUsers& t)
{
  VRO::TFolder tDir;
  tDir.nID = 5;
  return static_cast<VWX::CMappingFolderNode*>(t.pFactoryA->GetMappingFolderNode(tDir, 1, VCM::CFilePath(L"dir")));
}

VCM::CString LastSubmittedID(VRW::CWorkspace& ws)
{
  VCM::CString strLast;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = ws.GetIntegChanges();
  VRO::TChange change;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    strLast = change.pszID;
  return strLast;
}

} // namespace

// Without local changesets there is nothing to submit; with some, only the
// default one goes, through its own changeset window.
TEST(WorkspaceFolderCommandsGuiTest, SubmitTakesOnlyTheDefaultLocalChangesetAndNothingWithoutOne)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(20115));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20115, perspective));
    EXPECT_TRUE(tPsp.aOpened.empty());
    EXPECT_EQ(tPsp.nPreSubmits, 0);

    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt", L"second"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt", L""));
    DirNode(t)->DoSubmit(perspective);
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CWSChangesetDlgNodePtr dialog(tPsp.aOpened[0]);
    VWX::CWSChangesetDlgNode* pDialog = static_cast<VWX::CWSChangesetDlgNode*>(dialog);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->GetAction(), VWX::CHANGESET_DLG_SUBMIT);
    EXPECT_TRUE(pDialog->GetChange().bIsDefault);
    EXPECT_EQ(pDialog->GetItemIDs().GetCount(), 0) << "the whole changeset";
  });
}

// With no local changeset and the option on, the check makes the default
// changeset of what is new on disk, and that one is submitted; a check that
// fails says so and submits nothing; with the option off nothing is
// checked.
TEST(WorkspaceFolderCommandsGuiTest, SubmitChecksConsistencyFirstWhenAskedAndSubmitsTheChangesetItMade)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    t.pRootA->DoSubmit(perspective);
    EXPECT_TRUE(tPsp.aOpened.empty()) << "the option is off";
    EXPECT_EQ(t.wsA.GetObject()->GetLocalChanges()->GetCount(), 0);

    VRO::COptionsConfig().SetAutoCheckConsistency(true);
    VRW::CChangeProxy::FailNextCommit();
    t.pRootA->DoSubmit(perspective);
    EXPECT_TRUE(tPsp.aOpened.empty());
    const std::vector<std::string> aRows = LogPaneRows();
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to check file consistency"), aRows.end())
      << ::testing::PrintToString(aRows);

    t.pRootA->DoSubmit(perspective);
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CWSChangesetDlgNodePtr dialog(tPsp.aOpened[0]);
    VWX::CWSChangesetDlgNode* pDialog = static_cast<VWX::CWSChangesetDlgNode*>(dialog);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_TRUE(pDialog->GetChange().bIsDefault);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt") & 0x10, 0x10u) << "being added";
  });
}

// The automatic check uses the stored choices as they stand: the word
// with its not-forced bit 64 asks for the kinds beside it and no others.
TEST(WorkspaceFolderCommandsGuiTest, TheAutomaticCheckUsesTheStoredKindsWithTheNotForcedBit)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    VRO::COptionsConfig options;
    options.SetAutoCheckConsistency(true);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    WriteFile(t.strFolderA + "/dir/a.txt", "changed outside the client, longer than before\n");

    // Edited only: the new file is left alone, the edit checked out.
    options.SetConsistencyCheckFlags(2 | 64);
    t.pRootA->DoSubmit(perspective);
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CWSChangesetDlgNodePtr dialog(tPsp.aOpened[0]);
    ASSERT_NE(static_cast<VWX::CWSChangesetDlgNode*>(dialog), nullptr);
    EXPECT_TRUE(dialog->GetChange().bIsDefault);
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt"), 0xFFFFu);
  });
}

TEST(WorkspaceFolderCommandsGuiTest, TheAutomaticCheckAddsNewFilesWithTheNotForcedBit)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    VRO::COptionsConfig options;
    options.SetAutoCheckConsistency(true);
    options.SetConsistencyCheckFlags(1 | 64);
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    WriteFile(t.strFolderA + "/dir/a.txt", "changed outside the client, longer than before\n");
    t.pRootA->DoSubmit(VWX::CPerspectivePtr(&tPsp));
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"new.txt") & 0x10, 0x10u) << "being added";
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  });
}

// Forced, the stored word without bit 64, a file written again with bytes
// of its size and its modification time put back is found by its
// contents and checked out into the default changeset.
TEST(WorkspaceFolderCommandsGuiTest, TheForcedAutomaticCheckFindsASameSizeRewriteWithItsTimePutBack)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    VRO::COptionsConfig options;
    options.SetAutoCheckConsistency(true);
    options.SetConsistencyCheckFlags(2);
    const std::string strPath = t.strFolderA + "/dir/a.txt";
    struct stat before;
    ASSERT_EQ(lstat(strPath.c_str(), &before), 0);
    ASSERT_EQ(chmod(strPath.c_str(), 0644), 0);
    WriteFile(strPath, std::string(static_cast<size_t>(before.st_size), 'z'));
    const timespec aTimes[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), aTimes, AT_SYMLINK_NOFOLLOW), 0);

    t.pRootA->DoSubmit(VWX::CPerspectivePtr(&tPsp));
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CWSChangesetDlgNodePtr dialog(tPsp.aOpened[0]);
    ASSERT_NE(static_cast<VWX::CWSChangesetDlgNode*>(dialog), nullptr);
    EXPECT_TRUE(dialog->GetChange().bIsDefault);
    EXPECT_NE(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  });
}

// The folder at the workspace's last submitted changeset against the
// stream as it is now: the stream path, the folder after a grave accent,
// the changeset after a caret; the root without a folder.
TEST(WorkspaceFolderCommandsGuiTest, OutstandingChangesCompareTheLastSubmittedChangesetWithTheStream)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    COpeningPerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    VWX::CMappingFolderNode* pDir = DirNode(t);
    VCM::CString strFirst;
    VCM::CString strSecond;
    const VCM::CString strLast = LastSubmittedID(*t.wsA.GetObject());
    ASSERT_FALSE(strLast.empty()) << "the demo stream's changesets";

    ASSERT_TRUE(pDir->GetOutstandingChangesTexts(strFirst, strSecond));
    EXPECT_EQ(strFirst, VCM::CString(L"/demo/demo_dev`dir^") + strLast);
    EXPECT_EQ(strSecond, VCM::CString(L"/demo/demo_dev`dir"));
    ASSERT_TRUE(t.pRootA->GetOutstandingChangesTexts(strFirst, strSecond));
    EXPECT_EQ(strFirst, VCM::CString(L"/demo/demo_dev^") + strLast);
    EXPECT_EQ(strSecond, VCM::CString(L"/demo/demo_dev"));

    ASSERT_TRUE(pDir->OnTreeUpdateUI(20141));
    EXPECT_TRUE(pDir->OnTreeCmd(20141, perspective));
    ASSERT_EQ(tPsp.aOpened.size(), 1u);
    VWX::CStreamCompareNodePtr compare(tPsp.aOpened[0]);
    ASSERT_NE(static_cast<VWX::CStreamCompareNode*>(compare), nullptr);
    EXPECT_EQ(compare->GetFirst(), VCM::CString(L"/demo/demo_dev`dir^") + strLast);
    EXPECT_EQ(compare->GetSecond(), VCM::CString(L"/demo/demo_dev`dir"));

    // Offline the workspace lists no submitted changeset: nothing to
    // compare, nothing opened.
    t.pFactoryA->GetConnection()->GoOffline();
    EXPECT_FALSE(pDir->GetOutstandingChangesTexts(strFirst, strSecond));
    EXPECT_TRUE(strFirst.empty() && strSecond.empty());
    pDir->ViewOutstandingChanges(perspective);
    EXPECT_EQ(tPsp.aOpened.size(), 1u);
  });
}

// Only the actions for workspaces are kept, numbered from 20001; the
// command offers them in "Select Action"; a connection found down has them
// loaded again.
TEST(WorkspaceFolderCommandsGuiTest, CustomActionsKeepTheWorkspaceLevelNumberedFrom20001)
{
  RunWithTwoUsers({"--repository", "demo:0x20000"}, [](TTwoUsers& t) {
    // Added through B's client, as an administrator would.
    VRM::IConnectionProxyBase* pOther = t.pViewB->GetProxy();
    ASSERT_NE(pOther, nullptr);
    VRW::TObjectInvokeRef<VRM::CConnection> connection = pOther->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    VRO::CCustomActionEnum* pActions = connection->GetCustomActionEnum(0, 0, true);
    ASSERT_NE(pActions, nullptr);
    const std::pair<const wchar_t*, uint32_t> aActions[] = {
      {L"server", 0x1}, {L"build workspace", 0x8}, {L"stream", 0x4}, {L"clean workspace", 0x9}};
    TEST::AddCustomActions(*pActions, {std::begin(aActions), std::end(aActions)});

    t.pRootA->GetCustomActions();
    ASSERT_TRUE(t.pRootA->AreCustomActionsLoaded());
    ASSERT_EQ(t.pRootA->GetCustomActionList().GetCount(), 2);
    EXPECT_EQ(t.pRootA->GetCustomActionList()[0].strName, VCM::CString(L"build workspace"));
    EXPECT_EQ(t.pRootA->GetCustomActionList()[1].strName, VCM::CString(L"clean workspace"));
    ASSERT_EQ(t.pRootA->GetCustomActionIDs().GetCount(), 2);
    EXPECT_EQ(t.pRootA->GetCustomActionIDs()[0], 20001u);
    EXPECT_EQ(t.pRootA->GetCustomActionIDs()[1], 20002u);
    EXPECT_FALSE(t.pRootA->OnTreeUpdateUI(20001)) << "the actions' own identifiers are not this node's";

    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(20154));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20154, VWX::CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Select Action");
    EXPECT_TRUE(tDriver.AllUsed());

    t.pFactoryA->GetConnection()->GoOffline();
    t.pRootA->GetCustomActions();
    EXPECT_FALSE(t.pRootA->AreCustomActionsLoaded());
  });
}

// Copy, cut and paste of a folder are the node framework's.
TEST(WorkspaceFolderCommandsGuiTest, CopyCutAndPasteGoToTheNodeFramework)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
    ASSERT_NE(pFrame, nullptr);
    VWX::CMappingFolderNode* pDir = DirNode(t);
    VCM::CArray<CNodePtr> aHeld;
    bool bCut = true;
    EXPECT_TRUE(pDir->OnTreeCmd(VWX::CMD_COPY, VWX::CPerspectivePtr()));
    pFrame->GetCopyNodes(aHeld, bCut);
    ASSERT_EQ(aHeld.GetCount(), 1);
    EXPECT_EQ(aHeld[0], CNodePtr(pDir));
    EXPECT_FALSE(bCut);
    EXPECT_TRUE(t.pRootA->OnTreeCmd(VWX::CMD_CUT, VWX::CPerspectivePtr()));
    pFrame->GetCopyNodes(aHeld, bCut);
    ASSERT_EQ(aHeld.GetCount(), 1);
    EXPECT_EQ(aHeld[0], CNodePtr(t.pRootA));
    EXPECT_TRUE(bCut);
    EXPECT_TRUE(pDir->OnTreeCmd(VWX::CMD_PASTE, VWX::CPerspectivePtr()));
  });
}

// The statistics go to the file chosen in a save dialog that asks before
// overwriting; Cancel writes nothing; clearing forgets the statements run.
TEST(WorkspaceFolderCommandsGuiTest, StatisticsAreSavedWhereTheSaveDialogSaysAndCleared)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strTarget = t.strFolderA + "/stats.txt";
    // The toolkit's loop answers the first dialog; the test the second, so
    // that it can name the file.
    CModalDriver tDriver;
    tDriver.Answer(wxID_CANCEL);
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(20162));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20162, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(ReadFile(strTarget).empty()) << "Cancel writes nothing";

    wxString strMessage;
    wxString strWildcard;
    long nStyle = 0;
    VWX::CMappingFolderNode::SetSavePathAsker([&](VWX::CFileAsk& dialog, wxString& strChosen) {
      strMessage = dialog.GetMessage();
      strWildcard = dialog.GetWildcard();
      nStyle = dialog.GetWindowStyle();
      strChosen = wxString::FromUTF8(strTarget);
      return true;
    });
    EXPECT_TRUE(DirNode(t)->OnTreeCmd(20162, VWX::CPerspectivePtr()));
    VWX::CMappingFolderNode::SetSavePathAsker(VWX::CMappingFolderNode::TAskSavePath());
    EXPECT_EQ(strMessage, "Select the file to save DB statistics into");
    EXPECT_EQ(strWildcard, "*.txt");
    EXPECT_EQ(nStyle & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    EXPECT_EQ(nStyle & wxFD_OPEN, 0);
    const std::string strText = ReadFile(strTarget);
    EXPECT_NE(strText.find("Workspace database"), std::string::npos) << ::testing::PrintToString(LogPaneRows());
    EXPECT_NE(strText.find("file_revision"), std::string::npos) << strText;

    VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
    ASSERT_FALSE(pDB->GetStatementUses().empty());
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20163, VWX::CPerspectivePtr()));
    EXPECT_TRUE(pDB->GetStatementUses().empty());
  });
}

} // namespace TEST
} // namespace KOLVEX
