// The workspace node factory's revert against the local server, in A's
// workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt, dir/sub/c.txt): its
// questions, what each answer leaves, the refusal of items that cannot be
// reverted, the order of folders, a cancelled progress, the background run
// and the result the synchronous form gives its callers.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceItemsFixture.h"
#include "VRMUpdateQueue.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXDlgConfig.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBoxBase.h"
#include "VWXMultiProgressDlg.h"

#include <wx/dialog.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNode;
using VWX::CNodePtr;

const unsigned int CHECKED_OUT = 0x1;
const unsigned int UNLISTED = 0xFFFF;
const long STYLE_QUESTION = 1162;
const long STYLE_REFUSED = 260;
const int IMAGE_LOCAL_ONLY_FILE = 127;

} // namespace

// The added file's own question: Yes (only once the deletion is
// confirmed) takes the file off the disk, No keeps it as a local-only file,
// Cancel leaves it added.
TEST(WorkspaceRevertGuiTest, AnAddedFileAsksWhetherToDeleteItAndEachAnswerLeavesItsOwnState)
{
  enum TAnswer
  {
    YES,
    NO,
    CANCEL
  };
  for (const TAnswer nAnswer : {YES, NO, CANCEL})
  {
    RunWithTwoUsers({}, [nAnswer](TTwoUsers& t) {
      VRW::CWorkspace& ws = *t.wsA.GetObject();
      const std::string strLocal = t.strFolderA + "/dir/new.txt";
      WriteFile(strLocal, "new\n");
      ASSERT_TRUE(AddWorkspaceFile(ws, L"dir/new.txt"));
      VWX::CMappingFileNode* pNew = t.FileNodeA(L"dir/new.txt");
      ASSERT_NE(pNew, nullptr);
      CModalDriver tDriver;
      TShownBox tBox;
      if (nAnswer == YES)
        tDriver.Script({RecordBox(tBox), CModalDriver::Press("btnYes"), CModalDriver::UpdateUI(),
                        CModalDriver::Tick(VWX::CMessageBoxBase::ID_CONFIRM), CModalDriver::UpdateUI(),
                        CModalDriver::Press("btnYes")});
      else
        tDriver.Script({RecordBox(tBox), CModalDriver::Press(nAnswer == NO ? "btnNo" : "btnCancel")});

      const bool bDone = t.pFactoryA->FileRevert(Nodes({pNew}), true, true);
      EXPECT_EQ(bDone, nAnswer != CANCEL) << nAnswer;
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(tBox.strTitle, "Revert Files");
      EXPECT_EQ(tBox.strMessage, "Do you want to delete 'dir/new.txt'?");
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "no contents question for an added file";
      EXPECT_EQ(PathExists(strLocal), nAnswer != YES) << nAnswer;
      const unsigned int nState = TTwoUsers::State(ws, L"dir", L"new.txt");
      EXPECT_EQ(nState == UNLISTED, nAnswer != CANCEL) << "the add is forgotten unless cancelled";

      CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
      ASSERT_NE(pDir, nullptr);
      CNode* pLocal = ListedChild(pDir, L"new.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
      EXPECT_EQ(pLocal != nullptr, nAnswer == NO) << nAnswer;
      if (pLocal != nullptr)
      {
        EXPECT_EQ(static_cast<int>(pLocal->GetTreeImage(false)), IMAGE_LOCAL_ONLY_FILE);
      }
    });
  }
}

TEST(WorkspaceRevertGuiTest, TwoAddedFilesShareOneQuestion)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    WriteFile(t.strFolderA + "/one.txt", "1\n");
    WriteFile(t.strFolderA + "/dir/two.txt", "2\n");
    ASSERT_TRUE(AddWorkspaceFile(ws, L"one.txt"));
    ASSERT_TRUE(AddWorkspaceFile(ws, L"dir/two.txt"));
    VWX::CMappingFileNode* pOne = t.FileNodeA(L"one.txt");
    VWX::CMappingFileNode* pTwo = t.FileNodeA(L"dir/two.txt");
    ASSERT_TRUE(pOne != nullptr && pTwo != nullptr);
    CModalDriver tDriver;
    TShownBox tBox;
    tDriver.Script({RecordBox(tBox), CModalDriver::Press("btnNo")});
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pOne, pTwo}), true, true));
    EXPECT_EQ(tBox.strMessage, "Do you want to delete the added files?");
    EXPECT_TRUE(PathExists(t.strFolderA + "/one.txt") && PathExists(t.strFolderA + "/dir/two.txt"));
    EXPECT_EQ(TTwoUsers::State(ws, L"", L"one.txt"), UNLISTED);
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"two.txt"), UNLISTED);
  });
}

// One changed file asks under its own caption and name, several without:
// a remembered Yes answers the first, and No to the second leaves both
// files checked out with their bytes.
TEST(WorkspaceRevertGuiTest, ChangedContentsAskFirstAndARememberedYesRevertsUnasked)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    const std::string strServerBytes = ReadFile(t.strFolderA + "/a.txt");
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    WriteFile(t.strFolderA + "/a.txt", "mine\n");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr);

    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pB, pA}), true, true));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "One or more files contents have changed.  Proceed with Revert?");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], STYLE_QUESTION);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "mine\n");
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, CHECKED_OUT);

    CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Script({[&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pA}), true, true));
    EXPECT_EQ(strTitle, "Revert File");
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strServerBytes);
    EXPECT_EQ(TTwoUsers::State(ws, L"", L"a.txt") & CHECKED_OUT, 0u);

    ASSERT_TRUE(Edit(ws, L"a.txt"));
    WriteFile(t.strFolderA + "/a.txt", "mine again\n");
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pA}), true, true));
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the remembered Yes answered";
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strServerBytes);
  });
}

// Above 500 nodes nothing is examined: unchanged files get both questions.
// At 500 they are examined and none is asked.
TEST(WorkspaceRevertGuiTest, MoreThanFiveHundredNodesAskBothQuestionsWithoutLookingAtAnyItem)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_NE(pB, nullptr);
    VCM::CArray<CNodePtr> aNodes;
    for (int i = 0; i < 500; ++i)
      aNodes.Add(CNodePtr(pB));

    CModalDriver tDriver;
    EXPECT_TRUE(t.pFactoryA->FileRevert(aNodes, false, true)) << "a repeated file reverts once";
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, 0u);

    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    aNodes.Add(CNodePtr(pB));
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    TShownBox tBox;
    tDriver.Script({RecordBox(tBox), CModalDriver::Press("btnCancel")});
    EXPECT_FALSE(t.pFactoryA->FileRevert(aNodes, false, true));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "One or more files contents have changed.  Proceed with Revert?");
    EXPECT_EQ(tBox.strMessage, "Do you want to delete the added files?");
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, CHECKED_OUT) << "cancelled: nothing reverted";
  });
}

// A local-only file refuses the whole selection, the edit beside it too;
// so does a deleted changeset item that belongs to no changeset.
TEST(WorkspaceRevertGuiTest, ASelectionHoldingAnItemThatCannotBeRevertedRevertsNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    WriteFile(t.strFolderA + "/loose.txt", "loose\n");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    CNode* pLoose = ListedChild(t.pRootA, L"loose.txt", VWX::NODE_TYPE_MAPPING_CLIENT_FILE);
    ASSERT_TRUE(pB != nullptr && pLoose != nullptr);
    VRO::TChangeItem tLooseItem;
    tLooseItem.pszPath = VCM::CFilePath(L"dir/b.txt");
    tLooseItem.nType = VRO::TChangeItem::TYPE_DELETE;
    VWX::CCurrentChangesetDelFileItemNodePtr looseItem = t.pFactoryA->GetCurrentChangesetDelFileItemNode(tLooseItem);
    ASSERT_TRUE(static_cast<VWX::CCurrentChangesetDelFileItemNode*>(looseItem) != nullptr);

    const CNodePtr aRefusing[] = {CNodePtr(pLoose), CNodePtr(looseItem)};
    for (const CNodePtr& refusing : aRefusing)
    {
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      VCM::CArray<CNodePtr> aNodes = Nodes({pB});
      aNodes.Add(refusing);
      EXPECT_FALSE(t.pFactoryA->FileRevert(aNodes, true, true));
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
                "Failed to revert file(s)/folder(s). One or more of the selected\nitems cannot be reverted.");
      EXPECT_EQ(CProbe::Record().aMessageStyles[0], STYLE_REFUSED);
      EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, CHECKED_OUT);
    }
  });
}

// Folders go deepest first whatever the selection's order: with both
// refused, only the deeper one is named, and nothing is committed.
TEST(WorkspaceRevertGuiTest, FoldersAreRevertedDeepestFirstAndAFailureStopsTheRest)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/sub/c.txt"));
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    CNode* pSub = ListedChild(pDir, L"sub", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pSub, nullptr);
    VRW::CChangeProxy::ForceResult(L"RevertFolder", L"dir", VRW::frFailed);
    VRW::CChangeProxy::ForceResult(L"RevertFolder", L"dir/sub", VRW::frFailed);
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pDir, pSub}), true, true));
    EXPECT_TRUE(LogPaneHasRow("Failed to revert folder 'dir/sub'.")) << ::testing::PrintToString(LogPaneRows());
    EXPECT_FALSE(LogPaneHasRow("Failed to revert folder 'dir'."));
    EXPECT_EQ(TTwoUsers::State(ws, L"dir/sub", L"c.txt") & CHECKED_OUT, CHECKED_OUT);

    // The forced answer of "dir" is still waiting; it is used up here.
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pDir, pSub}), true, true));
    EXPECT_TRUE(LogPaneHasRow("Failed to revert folder 'dir'."));
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pDir, pSub}), true, true));
    EXPECT_EQ(TTwoUsers::State(ws, L"dir/sub", L"c.txt") & CHECKED_OUT, 0u);
  });
}

// A file that does not revert stops the files after it and every folder.
TEST(WorkspaceRevertGuiTest, AFailedFileStopsTheRestAndCommitsNothing)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/sub/c.txt"));
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_TRUE(pA != nullptr && pB != nullptr && pDir != nullptr);
    VRW::CChangeProxy::ForceResult(L"RevertFile", L"a.txt", VRW::frFailed);
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pA, pB, pDir}), true, true));
    EXPECT_TRUE(LogPaneHasRow("Failed to revert file 'a.txt'."));
    for (const auto& file : {std::make_pair(L"", L"a.txt"), std::make_pair(L"dir", L"b.txt"),
                             std::make_pair(L"dir/sub", L"c.txt")})
      EXPECT_EQ(TTwoUsers::State(ws, file.first, file.second) & CHECKED_OUT, CHECKED_OUT);
  });
}

// A refused commit is said, not taken for done; the selection is still
// renewed.
TEST(WorkspaceRevertGuiTest, ARefusedCommitWarnsAndTheCompletionStillRenewsTheNodes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    CNode* pB = ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_FILE);
    ASSERT_NE(pB, nullptr);
    WriteFile(t.strFolderA + "/dir/later.txt", "later\n");
    VRW::CChangeProxy::FailNextCommit();
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pB}), true, true));
    EXPECT_TRUE(LogPaneHasRow("Failed to revert files/folders. Failed to commit the changes."))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, CHECKED_OUT);
    EXPECT_TRUE(ListsName(pDir, L"later.txt")) << "the parent folder was listed again";
  });
}

// The user cancels while the files are reverted: nothing is committed,
// the progress is over and the selection's folder is listed again.
TEST(WorkspaceRevertGuiTest, ACancelledProgressCommitsNothingEndsTheProgressAndRenewsTheNodes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    CNode* pDirA = ListedChild(pDir, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE);
    CNode* pDirB = ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_FILE);
    ASSERT_TRUE(pDirA != nullptr && pDirB != nullptr);
    WriteFile(t.strFolderA + "/dir/later.txt", "later\n");

    VWX::CMultiProgressDlg* pDlg = ::wxGetApp().GetProgressWindow();
    ASSERT_NE(pDlg, nullptr);
    // Cancel is pressed as soon as a revert step shows, as the user would;
    // the host's callback runs only once the overall gauge has moved, and
    // once more with no text when the progress ends.
    pDlg->GetOverallGauge()->SetValue(1);
    static int s_nPressed;
    s_nPressed = 0;
    pDlg->SetProgressCallback(
      [](void* pData, const char* pszText, int, int) {
        VWX::CMultiProgressDlg* pProgress = static_cast<VWX::CMultiProgressDlg*>(pData);
        if (s_nPressed == 0 && pszText != nullptr && std::string(pszText).rfind("Reverting ", 0) == 0 &&
            pProgress->GetCancelButton()->IsEnabled())
        {
          ++s_nPressed;
          wxCommandEvent event(wxEVT_BUTTON, wxID_CANCEL);
          event.SetEventObject(pProgress->GetCancelButton());
          pProgress->GetCancelButton()->GetEventHandler()->ProcessEvent(event);
        }
      },
      pDlg);
    const int nWaitsBefore = ::wxGetApp().GetWaitCount();
    EXPECT_FALSE(t.pFactoryA->FileRevert(Nodes({pDirA, pDirB}), true, true));
    pDlg->SetProgressCallback(nullptr, nullptr);

    EXPECT_EQ(s_nPressed, 1);
    EXPECT_TRUE(LogPaneHasRow("File revert cancelled.")) << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"a.txt") & CHECKED_OUT, CHECKED_OUT);
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, CHECKED_OUT);
    EXPECT_EQ(::wxGetApp().GetWaitCount(), nWaitsBefore) << "the progress was ended";
    EXPECT_FALSE(pDlg->IsShown());
    EXPECT_TRUE(ListsName(pDir, L"later.txt")) << "the parent folder was listed again";
  });
}

// A deleted file comes back with its bytes and nothing is asked.
TEST(WorkspaceRevertGuiTest, ADeletedFileRevertsUnaskedWithItsBytes)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    const std::string strBytes = ReadFile(t.strFolderA + "/dir/b.txt");
    ASSERT_TRUE(DeleteWorkspaceFile(ws, L"dir/b.txt"));
    ASSERT_FALSE(PathExists(t.strFolderA + "/dir/b.txt"));
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_NE(pDir, nullptr);
    CNode* pDeleted = ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE);
    ASSERT_NE(pDeleted, nullptr);
    CModalDriver tDriver;
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pDeleted}), true, true));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(tDriver.GetEntered().empty());
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), strBytes);
    EXPECT_NE(ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_FILE), nullptr);
  });
}

// The command's own run: the work on a task of its own with the queue held
// around it, the selection renewed once the task is over.
TEST(WorkspaceRevertGuiTest, TheBackgroundRevertHoldsTheQueueAroundItsWorkAndRenewsAtCompletion)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_NE(pB, nullptr);
    VRM::CUpdateQueue::GetInstance()->StartRecording();
    EXPECT_TRUE(t.pFactoryA->FileRevert(Nodes({pB}), true, false));
    ASSERT_TRUE(WorkersDone());
    const std::vector<VRM::CUpdateQueue::TCall> aCalls = VRM::CUpdateQueue::GetInstance()->TakeRecorded();
    const VCM::CString strID(wxString::Format(L"%d", static_cast<int>(ws.GetWorkspaceID())));
    std::vector<int> aTypes;
    for (const VRM::CUpdateQueue::TCall& call : aCalls)
    {
      if (call.strText == strID)
        aTypes.push_back(call.nType);
    }
    EXPECT_EQ(aTypes, (std::vector<int>{5, 6}));
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, 0u);
    EXPECT_EQ(pB->GetFileState() & CHECKED_OUT, 0u) << "the node was renewed";
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

// Revert as the user chooses it: on a file, a deleted file and a folder
// through their own nodes, and on a selection of two through the factory;
// each row enabled while its item has something to revert.
TEST(WorkspaceRevertGuiTest, TheRevertCommandOfEachItemKindRunsTheRevertInTheBackground)
{
  // The repository keeps workspace changes (0x80) and tracks issues.
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    const std::string strBytes = ReadFile(t.strFolderA + "/dir/a.txt");
    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(DeleteWorkspaceFile(ws, L"dir/a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/sub/c.txt"));
    CNode* pA = ListedChild(t.pRootA, L"a.txt", VWX::NODE_TYPE_MAPPING_FILE);
    CNode* pDir = ListedChild(t.pRootA, L"dir", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_TRUE(pA != nullptr && pDir != nullptr);
    CNode* pDeleted = ListedChild(pDir, L"a.txt", VWX::NODE_TYPE_MAPPING_DEL_FILE);
    CNode* pB = ListedChild(pDir, L"b.txt", VWX::NODE_TYPE_MAPPING_FILE);
    CNode* pSub = ListedChild(pDir, L"sub", VWX::NODE_TYPE_MAPPING_FOLDER);
    ASSERT_TRUE(pDeleted != nullptr && pB != nullptr && pSub != nullptr);
    for (CNode* pNode : {pA, pDeleted, pSub})
      EXPECT_TRUE(pNode->OnTreeUpdateUI(20174)) << pNode->GetName();
    EXPECT_FALSE(pB->OnTreeUpdateUI(20174)) << "nothing to revert";

    EXPECT_TRUE(pA->OnTreeCmd(20174, VWX::CPerspectivePtr()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(TTwoUsers::State(ws, L"", L"a.txt") & CHECKED_OUT, 0u);
    EXPECT_TRUE(pDeleted->OnTreeCmd(20174, VWX::CPerspectivePtr()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/a.txt"), strBytes);
    EXPECT_TRUE(pSub->OnTreeCmd(20174, VWX::CPerspectivePtr()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(TTwoUsers::State(ws, L"dir/sub", L"c.txt") & CHECKED_OUT, 0u);

    ASSERT_TRUE(Edit(ws, L"a.txt"));
    ASSERT_TRUE(Edit(ws, L"dir/b.txt"));
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20174, Nodes({pA, pB}), VWX::CPerspectivePtr()));
    ASSERT_TRUE(WorkersDone());
    EXPECT_EQ(TTwoUsers::State(ws, L"", L"a.txt") & CHECKED_OUT, 0u);
    EXPECT_EQ(TTwoUsers::State(ws, L"dir", L"b.txt") & CHECKED_OUT, 0u);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

} // namespace TEST
} // namespace KOLVEX
