// Deleting and moving a workspace from its root folder node, against the
// local server: what goes, what stays and what the user is told.

#include "PathExists.h"
#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceCalls.h"
#include "VRWWorkspace.h"
#include "VWXDeleteWorkspaceDlg.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

// Asks the server through the online view, not the client's own records. Without a view the list
// stays empty and the answer is false, which would look like a deleted workspace; the failure
// recorded on the way keeps such a test from passing.
bool ServerListsWorkspace(VRO::CReposViewProxy* pView, uint32_t nID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  std::vector<WIRE::TWorkspaceRecord> aRecords;
  // The view is tested first, so no call is made through a missing one. EXPECT is used because
  // ASSERT returns without a value and cannot stand in a function that returns a bool.
  EXPECT_TRUE(view.IsOk() && VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords) == 0);
  return std::any_of(aRecords.begin(), aRecords.end(),
                     [nID](const WIRE::TWorkspaceRecord& record) { return record.id == nID; });
}

// Only whether the ID is registered counts, so the pointer found is dropped. The lookup goes to
// the factory of t.a, hence nID must be that of a workspace added through t.a.
bool HasFactory(TTwoUsers& t, uint32_t nID)
{
  VWX::CMappingNodeFactory* pFactory = nullptr;
  return t.a.pFactory->GetMappingFactories().Lookup(nID, pFactory);
}

// The delete box answered: its two boxes ticked as told, then OK; the
// second question is answered Yes by the probe.
void AnswerDeleteBox(CModalDriver& tDriver, bool bFiles, bool bParents, std::string* pQuestion = nullptr)
{
  // The steps run in this order while the box is open. The label is read before anything is
  // changed, and the files box is set before the parents box because unticking the first also
  // unticks and disables the second. pQuestion is written during the box, so its string must live
  // until the box has closed.
  tDriver.Script({[pQuestion](wxDialog& dialog) {
                    // A box that is not found leaves the caller's string as it was, and the
                    // comparison of the question then fails.
                    wxCheckBox* pBox = wxDynamicCast(dialog.FindWindow(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES),
                                                     wxCheckBox);
                    if (pQuestion != nullptr && pBox != nullptr)
                      *pQuestion = pBox->GetLabel().utf8_string();
                  },
                  CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES, bFiles),
                  CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_PARENTS, bParents),
                  CModalDriver::Press("btnOK")});
  // Set before the box opens, since the second question comes up while the press of OK is still
  // being handled.
  CProbe::Record().nMessageBoxAnswer = wxID_YES;
}

// A mapping row of another workspace of this client with the local folder.
void RegisterOtherWorkspace(uint32_t nID, const std::string& strFolder)
{
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  // An assertion here leaves only this helper; the calling test goes on.
  ASSERT_NE(pDB, nullptr);
  // Declared before the iterator and so destroyed after it: the attachment covers the whole time
  // the table is in use.
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  // No workspace is made for these values. The row alone, with its local folder, is what the
  // delete has to notice.
  row.MappingID = nID;
  row.ConnectionID = 99;
  row.ReposID = 99;
  row.StreamID = 1;
  row.Name = L"other";
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  // The two arrays are read in pairs: the empty stream path, which is the stream's root, goes with
  // strFolder.
  aStream.Add(VCM::CFilePath(L""));
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  row.SetMultiPathEntries(aStream, aLocal);
  // The row is written while the attachment still holds, and a failed write ends the helper with a
  // failure.
  ASSERT_TRUE(it.Add(&row, false));
}

} // namespace

// With the files box ticked the folder goes and the server forgets the
// workspace; empty parents go only with the parent box ticked.
TEST(WorkspaceMaintenanceGuiTest, DeleteWithFilesRemovesTheFolderAndEmptyParentsOnlyWhenAsked)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    // The order matters. The first pass deletes WN and must leave p1/p2 standing; the second puts
    // WP into the same p2 and must then take p2 away. That works only because WN is gone and p2 is
    // empty once WP has been deleted.
    for (const bool bParents : {false, true})
    {
      const std::string strFolder = strHome + "/p1/p2/" + (bParents ? "WP" : "WN");
      VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(t.a.pView, strFolder, L"C");
      ASSERT_TRUE(ws.IsOk());
      // Read before the delete, as the checks on the server and the factories need the ID once the
      // workspace is gone.
      const uint32_t nID = ws.GetObject()->GetWorkspaceID();
      VWX::CMappingFolderNode* pRoot = t.RootOf(ws);
      ASSERT_NE(pRoot, nullptr);
      ASSERT_TRUE(TEST::PathExists(strFolder + "/a.txt"));

      CModalDriver tDriver;
      std::string strQuestion;
      AnswerDeleteBox(tDriver, true, bParents, &strQuestion);
      CBarePerspective tPsp;
      pRoot->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
      // A step left over would mean that the box never opened or closed before OK was pressed.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(strQuestion, "Delete all files from the folder '" + strFolder + "'?");
      EXPECT_FALSE(TEST::PathExists(strFolder));
      EXPECT_EQ(TEST::PathExists(strHome + "/p1/p2"), !bParents);
      EXPECT_TRUE(TEST::PathExists(strHome)) << "the parent clean-up stops before home";
      EXPECT_FALSE(ServerListsWorkspace(t.a.pView, nID));
      // The node is read after its workspace was deleted, so it has to outlive the delete and
      // carry the mark of being removed.
      EXPECT_TRUE(pRoot->IsRemoved());
      EXPECT_FALSE(HasFactory(t, nID));
    }
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt")) << "other workspaces keep their files";
  });
}

// A workspace the server still holds keeps everything: its files, its
// factory and its node.
TEST(WorkspaceMaintenanceGuiTest, AFailedDeleteChangesNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const uint32_t nID = t.wsA.GetObject()->GetWorkspaceID();
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    // Deleted on the server directly, without the client knowing. The delete from the node then
    // finds nothing there to delete and fails, and the local side must stay as it is.
    ASSERT_EQ(VRO::CWorkspaceCalls(*view.GetObject()).Delete(nID), 0);

    CModalDriver tDriver;
    AnswerDeleteBox(tDriver, true, true);
    CBarePerspective tPsp;
    t.pRootA->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
    // Guards the calls of back() below. The last message is the one to look at, since the question
    // about the files was asked, and recorded, before the failure was told.
    ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes.back(),
              "Failed to delete workspace 'A'.\nPlease consult the event log for further information.");
    EXPECT_EQ(CProbe::Record().aMessageStyles.back(), 260);
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
    EXPECT_FALSE(t.pRootA->IsRemoved());
    // Only the local registration is checked here; on the server the workspace went at the start
    // of the test.
    EXPECT_TRUE(HasFactory(t, nID));
    EXPECT_TRUE(t.pFactoryA->GetWorkspace().IsOk());
  });
}

// A folder that holds another registered workspace's folder is not
// erased: the warning names it and the files stay.
TEST(WorkspaceMaintenanceGuiTest, AFolderHoldingAnotherWorkspaceIsNotErased)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // The helper writes just the row and creates no folder, so it is the recorded path that holds
    // the erasing back, not something found on the disk. It must be there before the delete
    // starts.
    RegisterOtherWorkspace(900, t.strFolderA + "/inner");
    CModalDriver tDriver;
    AnswerDeleteBox(tDriver, true, false);
    CBarePerspective tPsp;
    t.pRootA->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
    // Removing the workspace and erasing its folder end separately: the first is done although the
    // second is refused.
    EXPECT_TRUE(t.pRootA->IsRemoved()) << "the workspace itself went";
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
    const std::vector<std::string> aRows = LogPaneRows();
    // The row names the folder that was to be erased, not the inner one that prevented it.
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "Failed to delete folder '" + t.strFolderA + "'"), aRows.end())
      << ::testing::PrintToString(aRows);
  });
}

// A multi-user workspace asks its own question and never deletes files.
TEST(WorkspaceMaintenanceGuiTest, AMultiUserWorkspaceKeepsItsFiles)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strFolder = wxGetHomeDir().utf8_string() + "/MU";
    // The empty stream path maps the stream's root to the folder. The last argument makes the
    // workspace a multi-user one; the test with two folders passes false there.
    VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(t.a.pView, {{std::wstring(), strFolder}}, L"M", true);
    ASSERT_TRUE(ws.IsOk());
    const uint32_t nID = ws.GetObject()->GetWorkspaceID();
    VWX::CMappingFolderNode* pRoot = t.RootOf(ws);
    ASSERT_NE(pRoot, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    // A plain question comes up in place of the delete box, so there is nothing to tick and a
    // single OK answers it. Its title is what tells the two apart.
    tDriver.Answer(wxID_OK, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    CBarePerspective tPsp;
    pRoot->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
    EXPECT_EQ(strTitle, "Kolvex");
    EXPECT_TRUE(pRoot->IsRemoved());
    EXPECT_FALSE(ServerListsWorkspace(t.a.pView, nID));
    // No step offered to delete files, so the folder must be untouched even though the workspace
    // is gone from the server.
    EXPECT_TRUE(TEST::PathExists(strFolder + "/a.txt"));
  });
}

// Two local folders: the box asks about all of them; Cancel deletes
// nothing at all.
TEST(WorkspaceMaintenanceGuiTest, TwoLocalFoldersAskForAllFilesAndCancelKeepsTheWorkspace)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strHome = wxGetHomeDir().utf8_string();
    // Two maps with separate local folders, M1 beside M2, although dir/sub lies inside dir in the
    // stream.
    VRW::TObjectRef<VRW::CWorkspace> ws =
      AddUpdatedWorkspace(t.a.pView, {{L"dir", strHome + "/M1"}, {L"dir/sub", strHome + "/M2"}}, L"Two", false);
    ASSERT_TRUE(ws.IsOk());
    const uint32_t nID = ws.GetObject()->GetWorkspaceID();
    VWX::CMappingFolderNode* pRoot = t.RootOf(ws);
    ASSERT_NE(pRoot, nullptr);
    CModalDriver tDriver;
    std::string strQuestion;
    // The label is read and the box is cancelled at once, with nothing ticked, so the second
    // question does not come into play.
    tDriver.Script({[&](wxDialog& dialog) {
                      wxCheckBox* pBox = wxDynamicCast(
                        dialog.FindWindow(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES), wxCheckBox);
                      if (pBox != nullptr)
                        strQuestion = pBox->GetLabel().utf8_string();
                    },
                    CModalDriver::Press("btnCancel")});
    CBarePerspective tPsp;
    pRoot->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
    // With one folder the question names its path; with two it speaks of the workspace folders in
    // general.
    EXPECT_EQ(strQuestion, "Delete all files in the workspace folders?");
    EXPECT_FALSE(pRoot->IsRemoved());
    EXPECT_TRUE(ServerListsWorkspace(t.a.pView, nID));
    EXPECT_TRUE(TEST::PathExists(strHome + "/M1"));
  });
}

// No to the second question switches the file deletion off and keeps the
// box open; its next OK deletes the workspace alone. Unticking the files
// box unticks and disables the parent box.
TEST(WorkspaceMaintenanceGuiTest, NoToTheSecondQuestionDeletesOnlyTheWorkspace)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const uint32_t nID = t.wsA.GetObject()->GetWorkspaceID();
    CModalDriver tDriver;
    // All three start as the opposite of what is expected, so a step that never ran makes its
    // check fail.
    bool bFilesAfterNo = true;
    bool bParentsEnabledAfterNo = true;
    bool bParentsAfterUntick = true;
    const auto box = [](wxDialog& dialog, int nId) { return wxDynamicCast(dialog.FindWindow(nId), wxCheckBox); };
    // Two rounds in one box. Both boxes are ticked, then the files box is unticked, which must
    // take the parents tick with it. Ticked again, it brings the question on OK; the No returns to
    // the box with the files off, and the last OK closes it.
    tDriver.Script({CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES, true),
                    CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_PARENTS, true),
                    CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES, false),
                    [&](wxDialog& dialog) {
                      bParentsAfterUntick = box(dialog, VWX::CDeleteWorkspaceDlg::ID_DELETE_PARENTS)->GetValue();
                    },
                    CModalDriver::Tick(VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES, true),
                    CModalDriver::Press("btnOK"),
                    [&](wxDialog& dialog) {
                      bFilesAfterNo = box(dialog, VWX::CDeleteWorkspaceDlg::ID_DELETE_FILES)->GetValue();
                      bParentsEnabledAfterNo = box(dialog, VWX::CDeleteWorkspaceDlg::ID_DELETE_PARENTS)->IsEnabled();
                    },
                    CModalDriver::Press("btnOK")});
    // Given before the box opens; both presses of OK run under this answer.
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    CBarePerspective tPsp;
    t.pRootA->DoDeleteWorkspace(VWX::CPerspectivePtr(&tPsp));
    EXPECT_FALSE(bParentsAfterUntick);
    EXPECT_FALSE(bFilesAfterNo);
    EXPECT_FALSE(bParentsEnabledAfterNo);
    // One message for two presses of OK: with the files box off, the second press asks nothing.
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
              "Are you sure you want to delete all files from the folder '" + t.strFolderA + "'?");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], 394);
    // The No held back the files alone: the workspace goes on the client and on the server.
    EXPECT_TRUE(t.pRootA->IsRemoved());
    EXPECT_FALSE(ServerListsWorkspace(t.a.pView, nID));
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
  });
}

} // namespace TEST
} // namespace KOLVEX
