// Resolving a pending changeset in the changeset window, in the full
// client against the local server: B submits a.txt and dir/b.txt while A
// is changing both; A's update opens the resolve window in A's workspace
// perspective. Save is held back while a conflict is open, integrates on
// a worker once both merges are settled, and a failed integration keeps
// the window and the pending changeset.

#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROIntegState.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgMessagePg.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgSlowMergeData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeTool.h"
#include "VWXNotebook.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/thread.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const int CMD_SAVE = 20105;
const int CMD_VIEW_ORIGINAL_CHANGE = 20332;

const char A_OF_A[] = "A's line of a\n";
const char B_OF_A[] = "B's line of a\n";
const char A_OF_B[] = "A's line of b\n";
const char B_OF_B[] = "B's line of b\n";

void SendCommand(wxWindow& tWnd, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&tWnd);
  tWnd.GetEventHandler()->ProcessEvent(tEvent);
}

bool SaveEnabled(CChangesetDlg& tDlg)
{
  wxUpdateUIEvent tEvent(CMD_SAVE);
  tEvent.SetEventObject(&tDlg);
  tDlg.GetEventHandler()->ProcessEvent(tEvent);
  return tEvent.GetEnabled();
}

struct TSeam
{
  ~TSeam() { VRO::CIntegState::FailIntegrations(false); }
};

// A has edited both files when B submits both; automatic merging is off.
void BothChangeBothFiles(TTwoUsers& t)
{
  ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
  ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
  WriteFile(t.strFolderA + "/a.txt", A_OF_A);
  WriteFile(t.strFolderA + "/dir/b.txt", A_OF_B);
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
  WriteFile(t.strFolderB + "/a.txt", B_OF_A);
  WriteFile(t.strFolderB + "/dir/b.txt", B_OF_B);
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes both"), 0u);
  VRO::COptionsConfig().SetAutoMerge(false);
}

// Both change both files, and A's update, without a window, leaves the
// pending changeset.
void UpdateToPending(TTwoUsers& t, VRO::TChange& tPending)
{
  ASSERT_NO_FATAL_FAILURE(BothChangeBothFiles(t));
  ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
  ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
  tPending = pending->GetChange();
}

bool HasPending(TTwoUsers& t)
{
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
  return pending.IsOk() && pending->GetFirst();
}

// A's update through the root in A's workspace perspective (on its task,
// as the Update command runs it, or at once): the conflict box answered,
// the resolve window shown with its items listed.
CChangesetDlg* UpdateToResolve(TTwoUsers& t, CWsPsp& tPsp, std::string& strBoxTitle, int nItems = 2,
                               bool bOnTask = false)
{
  CModalDriver tDriver;
  tDriver.Answer(wxID_OK, [&](wxDialog& dialog) { strBoxTitle = dialog.GetTitle().utf8_string(); });
  VRO::COptionsConfig().SetUpdatePreviews(false);
  const CPerspectivePtr perspective(&tPsp);
  if (bOnTask ? !t.pRootA->DoAsyncUpdate(perspective, true, false, 0, false)
              : !t.pRootA->DoSynchronousUpdate(perspective, true, false, 0, false))
    return nullptr;
  if (!WaitFor([&] { return ShownDlg(tPsp) != nullptr; }))
    return nullptr;
  CChangesetDlg* pDlg = ShownDlg(tPsp);
  WaitFor([&] { return ItemsListed(*pDlg, nItems); });
  pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Merged B's changes");
  return pDlg;
}

struct TOpened
{
  CWsPsp* pPsp = nullptr;
  CChangesetDlg* pDlg = nullptr;
  CChangesetDlgResolveData* pData = nullptr;
  std::string strBoxTitle;
};

// Both users change both files, then A's update opens the resolve window.
void OpenResolve(TTwoUsers& t, TOpened& o, bool bOnTask = false)
{
  ASSERT_NO_FATAL_FAILURE(BothChangeBothFiles(t));
  o.pPsp = OpenWsPsp(t);
  ASSERT_NE(o.pPsp, nullptr);
  o.pDlg = UpdateToResolve(t, *o.pPsp, o.strBoxTitle, 2, bOnTask);
  ASSERT_NE(o.pDlg, nullptr);
  o.pData = dynamic_cast<CChangesetDlgResolveData*>(o.pDlg->GetData());
  ASSERT_NE(o.pData, nullptr);
}

// The save's worker ended, the window closed, the files hold what was
// merged and the pending changeset is gone.
void ExpectIntegrated(TTwoUsers& t, TOpened& o, const char* pszA, const char* pszB)
{
  ASSERT_TRUE(WaitFor([&] { return ShownDlg(*o.pPsp) != o.pDlg; }, std::chrono::seconds(20)));
  EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), pszA);
  EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), pszB);
  EXPECT_FALSE(HasPending(t));
  // Nothing the resolve kept of the integrated files is left behind.
  const std::string strKept = t.wsA.GetObject()->GetDBPath().ToUTF8String() + ".resolve";
  std::vector<std::string> aLeft;
  if (wxDirExists(strKept))
  {
    wxArrayString aFiles;
    wxDir::GetAllFiles(strKept, &aFiles);
    for (const wxString& strFile : aFiles)
      aLeft.push_back(strFile.utf8_string());
  }
  EXPECT_EQ(aLeft, std::vector<std::string>());
}

// Selects the row and waits for its window below.
wxWindow* Show(CChangesetDlg& tDlg, const std::string& strRow)
{
  CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
  // As a plain click does: the list takes several rows, only this one
  // stays selected.
  for (long i = 0; i < tItems.GetItemCount(); ++i)
    if (tItems.GetItemText(i).utf8_string() != strRow)
      tItems.SetItemState(i, 0, wxLIST_STATE_SELECTED);
  if (!SelectRow(tItems, strRow))
    return nullptr;
  const std::string strWas = SelectedRow(tItems);
  WaitFor([&] { return tDlg.GetBottomWnd() != nullptr && tDlg.GetSelectedNode().GetType() != 0; });
  for (int i = 0; i < 5; ++i)
    wxTheApp->ProcessIdle();
  return strWas == strRow ? tDlg.GetBottomWnd() : nullptr;
}

} // namespace

// The whole road: the window over the pending changeset with a.txt's
// merge, Save refused while conflicts are open, both merged (the server's
// side for a.txt, A's for dir/b.txt), a.txt's settled merge kept across a
// switch, then Save integrates on the worker, the window closes and the
// pending changeset is gone.
TEST(ResolveChangesetGuiTest, BothMergedAndSavedIntegrateThePendingChangeset)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o, true));
    CWsPsp* pPsp = o.pPsp;
    CChangesetDlg* pDlg = o.pDlg;
    CChangesetDlgResolveData* pData = o.pData;
    EXPECT_EQ(o.strBoxTitle, "Update Conflicts");
    EXPECT_EQ(pDlg->GetTitle().ToUTF8String().rfind("Resolve changeset '", 0), 0u) << pDlg->GetTitle().ToUTF8String();
    EXPECT_EQ(SelectedRow(*pDlg->GetTopPane()->GetItemsView()), "a.txt") << "the first conflict is selected";
    const int nTab = pPsp->GetNotebook()->GetSelection();
    ASSERT_GE(nTab, 0);
    EXPECT_EQ(pPsp->GetNotebook()->GetPageText(nTab), pDlg->GetTitle().wc_str());

    ASSERT_NE(Show(*pDlg, "a.txt"), nullptr);
    IMergePanel* pPanel = pData->GetMergePanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pDlg->GetBottomWnd(), pPanel->GetWnd());
    EXPECT_EQ(pPanel->GetHeader(false).ToUTF8String(), "Server Version : /demo/demo_dev/a.txt");
    EXPECT_EQ(pPanel->GetHeader(true).ToUTF8String(), "Local Version : " + t.strFolderA + "/a.txt");

    // Both open: a.txt's merge has its conflict, dir/b.txt was never shown.
    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*pDlg, CMD_SAVE);
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
              "The following files have unresolved conflicts:\n\ta.txt\n\tdir/b.txt\n\n"
              "All conflicts must be resolved for integration to continue.");
    EXPECT_EQ(ShownDlg(*pPsp), pDlg);
    EXPECT_TRUE(HasPending(t));
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), A_OF_A);

    unsigned int nA = 0;
    ASSERT_TRUE(pPanel->GetShownKey(nA));
    EXPECT_TRUE(pPanel->HasConflict(nA));
    pPanel->AcceptFile(false);
    EXPECT_FALSE(pPanel->HasConflict(nA));
    ASSERT_NE(Show(*pDlg, "dir/b.txt"), nullptr);
    EXPECT_EQ(pPanel->GetHeader(false).ToUTF8String(), "Server Version : /demo/demo_dev/dir/b.txt");
    pPanel->AcceptFile(true);
    ASSERT_NE(Show(*pDlg, "a.txt"), nullptr);
    unsigned int nShown = 0;
    ASSERT_TRUE(pPanel->GetShownKey(nShown));
    EXPECT_EQ(nShown, nA);
    EXPECT_FALSE(pPanel->HasConflict(nShown)) << "a.txt's settled merge is kept across the switch";

    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*pDlg, CMD_SAVE);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
    const bool bHeld = ShownDlg(*pPsp) != pDlg || !SaveEnabled(*pDlg);
    EXPECT_TRUE(bHeld) << "Save is off while the worker runs";
    if (ShownDlg(*pPsp) == pDlg)
    {
      EXPECT_TRUE(pData->VetoClose()) << "the window stays while the worker runs";
    }
    ASSERT_NO_FATAL_FAILURE(ExpectIntegrated(t, o, B_OF_A, A_OF_B));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
  });
}

// An integration that fails tells so and keeps everything as it was: the
// window, the files and the pending changeset; the next Save, with the
// fault gone, integrates.
TEST(ResolveChangesetGuiTest, AFailedIntegrationKeepsTheWindowAndASecondSaveSucceeds)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TSeam tSeam;
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    CWsPsp* pPsp = o.pPsp;
    CChangesetDlg* pDlg = o.pDlg;
    CChangesetDlgResolveData* pData = o.pData;
    ASSERT_NE(Show(*pDlg, "a.txt"), nullptr);
    pData->GetMergePanel()->AcceptFile(true);
    ASSERT_NE(Show(*pDlg, "dir/b.txt"), nullptr);
    pData->GetMergePanel()->AcceptFile(false);

    VRO::CIntegState::FailIntegrations(true);
    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*pDlg, CMD_SAVE);
    ASSERT_TRUE(WaitFor([&] { return !pData->IsSubmitting(); }, std::chrono::seconds(20)));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Failed to integrate the resolved changes.");
    EXPECT_EQ(ShownDlg(*pPsp), pDlg);
    EXPECT_TRUE(SaveEnabled(*pDlg));
    EXPECT_TRUE(HasPending(t));
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), A_OF_A);
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), A_OF_B);

    VRO::CIntegState::FailIntegrations(false);
    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*pDlg, CMD_SAVE);
    ASSERT_NO_FATAL_FAILURE(ExpectIntegrated(t, o, A_OF_A, B_OF_B));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
  });
}

// Closing asks each time: Cancel keeps the window, Yes with a conflict left
// tells of it and keeps it; the items' Resolve menu settles both (the
// server's file for a.txt, A's own for dir/b.txt) and Yes then saves and
// closes; No closes a second window unsaved.
TEST(ResolveChangesetGuiTest, TheCloseQuestionAndTheResolveMenu)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    CWsPsp* pPsp = o.pPsp;
    CChangesetDlg* pDlg = o.pDlg;
    TProbeRecord& tRecord = CProbe::Record();
    for (const int nAnswer : {wxID_CANCEL, wxID_YES})
    {
      tRecord.aMessageBoxes.clear();
      tRecord.aMessageStyles.clear();
      tRecord.nMessageBoxAnswer = nAnswer;
      EXPECT_FALSE(pDlg->DoClose(true)) << nAnswer;
      ASSERT_FALSE(tRecord.aMessageBoxes.empty());
      EXPECT_EQ(tRecord.aMessageBoxes[0], "Do you want to save these changes?");
      EXPECT_EQ(tRecord.aMessageStyles[0] & (wxYES_NO | wxCANCEL | wxNO_DEFAULT), wxYES_NO | wxCANCEL | wxNO_DEFAULT);
      EXPECT_EQ(tRecord.aMessageBoxes.size(), nAnswer == wxID_YES ? 2u : 1u);
    }
    EXPECT_EQ(tRecord.aMessageBoxes[1].rfind("The following files have unresolved conflicts:", 0), 0u);

    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    std::map<std::string, CNodePtr> mapRows;
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      mapRows[tItems.GetItemText(i).utf8_string()] = tItems.GetItemNode(i);
    ASSERT_EQ(mapRows.size(), 2u);
    const unsigned int ACCEPT_SERVER = 20375;
    const unsigned int ACCEPT_LOCAL = 20376;
    EXPECT_TRUE(mapRows["a.txt"]->OnListUpdateUI(ACCEPT_SERVER));
    EXPECT_TRUE(mapRows["a.txt"]->OnListCmd(ACCEPT_SERVER, CPerspectivePtr(pPsp)));
    EXPECT_FALSE(mapRows["a.txt"]->OnListUpdateUI(ACCEPT_SERVER)) << "settled";
    EXPECT_TRUE(mapRows["dir/b.txt"]->OnListCmd(ACCEPT_LOCAL, CPerspectivePtr(pPsp)));

    tRecord.aMessageBoxes.clear();
    tRecord.nMessageBoxAnswer = wxID_YES;
    EXPECT_FALSE(pDlg->DoClose(true)) << "the save closes the window itself";
    tRecord.nMessageBoxAnswer = 5100;
    ASSERT_NO_FATAL_FAILURE(ExpectIntegrated(t, o, B_OF_A, A_OF_B));
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>{"Do you want to save these changes?"});
  });
}

TEST(ResolveChangesetGuiTest, NoClosesUnsavedAndTheFilesStay)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    CChangesetDlg* pDlg = o.pDlg;
    TProbeRecord& tRecord = CProbe::Record();
    tRecord.aMessageBoxes.clear();
    tRecord.nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pDlg->DoClose(true));
    tRecord.nMessageBoxAnswer = 5100;
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>{"Do you want to save these changes?"});
    EXPECT_TRUE(HasPending(t));
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), A_OF_A);

    // The window gone, the workspace's Pending Changesets in the tree opens
    // the changeset again; the old items no longer hold the closed window.
    CNodePtr pendingNode = CNodePtr(t.pFactoryA->GetPendingChangesetsNode());
    tRecord.nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pDlg->PerspectiveClose());
    tRecord.nMessageBoxAnswer = 5100;
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*o.pPsp) != pDlg; }));
    VCM::CArray<CNodePtr> aPending;
    ASSERT_TRUE(pendingNode->DoRefreshEx(aPending));
    ASSERT_EQ(aPending.GetCount(), 1);
    CPendingChangesetNodePtr pending(aPending[0]);
    ASSERT_NE(static_cast<CPendingChangesetNode*>(pending), nullptr);
    EXPECT_EQ(pending->GetResolveData(), nullptr);
    for (int i = 0; i < pending->GetChildren().GetCount(); ++i)
    {
      CPendingChangesetItemNodePtr item(pending->GetChildren()[i]);
      EXPECT_EQ(item->GetResolveData(), nullptr);
    }
    o.pPsp->OpenWindow(aPending[0], WND_LAUNCH_DEFAULT, 0);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*o.pPsp) != nullptr; }));
    CChangesetDlg* pAgain = ShownDlg(*o.pPsp);
    EXPECT_NE(dynamic_cast<CChangesetDlgResolveData*>(pAgain->GetData()), nullptr);
    EXPECT_TRUE(WaitFor([&] { return ItemsListed(*pAgain, 2); }));
  });
}

// The merge panel's View Original Change opens a floating frame of the
// server's change (the base against the server's version), follows the
// item selected, closes on the tool again and goes with the window.
TEST(ResolveChangesetGuiTest, TheOriginalChangeFollowsTheSelectionAndGoesWithTheWindow)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    CChangesetDlg* pDlg = o.pDlg;
    CChangesetDlgResolveData* pData = o.pData;
    ASSERT_NE(Show(*pDlg, "a.txt"), nullptr);
    const auto Title = [&] {
      wxFrame* pFrame = wxDynamicCast(pData->GetOriginalChangeFrame(), wxFrame);
      return pFrame != nullptr ? pFrame->GetTitle().utf8_string() : std::string("<none>");
    };
    SendCommand(*pData->GetMergePanel()->GetWnd(), CMD_VIEW_ORIGINAL_CHANGE);
    EXPECT_EQ(Title(), "a.txt: Differences");
    ASSERT_NE(Show(*pDlg, "dir/b.txt"), nullptr);
    EXPECT_EQ(Title(), "dir/b.txt: Differences") << "the frame follows the selection";
    SendCommand(*pDlg, CMD_VIEW_ORIGINAL_CHANGE);
    EXPECT_EQ(pData->GetOriginalChangeFrame(), nullptr) << "the tool again closes it";
    SendCommand(*pDlg, CMD_VIEW_ORIGINAL_CHANGE);
    wxWeakRef<wxWindow> tFrame(pData->GetOriginalChangeFrame());
    ASSERT_TRUE(tFrame);
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pDlg->PerspectiveClose());
    CProbe::Record().nMessageBoxAnswer = 5100;
    EXPECT_TRUE(WaitFor([&] { return !tFrame; })) << "the frame goes with the window";
  });
}

// A file that is not text: its page says so in red, Save names it until
// the Resolve menu settles it, and the server's bytes it accepted are then
// integrated.
TEST(ResolveChangesetGuiTest, ABinaryConflictShowsItsPageAndTheServersFileIsTaken)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strB0("\x01\x02 B's first\x00", 12);
    const std::string strA1("\x01\x02 A's own\x00", 10);
    const std::string strB1("\x01\x02 B's second\x00", 13);
    WriteFile(t.strFolderB + "/pic.bin", strB0);
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsB.GetObject()->GetChangeProxy(nullptr, true);
      VCM::CFilePath path(L"pic.bin");
      ASSERT_TRUE(proxy.IsOk() && proxy->AddFile(path, true, nullptr, true, L"", L"") == VRW::frSuccess &&
                  !proxy->Commit(false));
    }
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B adds pic.bin"), 0u);
    ASSERT_TRUE(UpdateWorkspace(*t.wsA.GetObject()));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"pic.bin"));
    WriteFile(t.strFolderA + "/pic.bin", strA1);
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"pic.bin"));
    WriteFile(t.strFolderB + "/pic.bin", strB1);
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes pic.bin"), 0u);
    VRO::COptionsConfig().SetAutoMerge(false);

    TOpened o;
    o.pPsp = OpenWsPsp(t);
    ASSERT_NE(o.pPsp, nullptr);
    o.pDlg = UpdateToResolve(t, *o.pPsp, o.strBoxTitle, 1);
    ASSERT_NE(o.pDlg, nullptr);
    auto* pPage = dynamic_cast<CChangesetDlgMessagePg*>(Show(*o.pDlg, "pic.bin"));
    ASSERT_NE(pPage, nullptr);
    EXPECT_NE(pPage->ToText().utf8_string().find("There is a conflict with the selected binary file"),
              std::string::npos);

    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*o.pDlg, CMD_SAVE);
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"The following files have unresolved conflicts:\n\tpic.bin\n\nAll conflicts "
                                       "must be resolved for integration to continue."})
      << "a binary conflict looked at is still open";
    CListView& tItems = *o.pDlg->GetTopPane()->GetItemsView();
    ASSERT_EQ(tItems.GetItemCount(), 1);
    EXPECT_TRUE(tItems.GetItemNode(0)->OnListCmd(20375, CPerspectivePtr(o.pPsp)));
    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*o.pDlg, CMD_SAVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*o.pPsp) != o.pDlg; }, std::chrono::seconds(20)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
    EXPECT_EQ(ReadFile(t.strFolderA + "/pic.bin"), strB1);
    EXPECT_FALSE(HasPending(t));
  });
}

// What keeps the integration back, with the state's conflict types set by
// the test: any type but 0 blocks until the item is settled (a text merge
// without a conflict left, or the Resolve menu); with check boxes only the
// checked items are looked at, and only they are integrated. A case that
// passes the check meets a failing integration, so the window stays for
// the next.
TEST(ResolveChangesetGuiTest, WhatBlocksTheSaveAndWhichItemsAreIntegrated)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TSeam tSeam;
    VRO::COptionsConfig().SetCreateNewChangeset(true);
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    ASSERT_TRUE(o.pDlg->GetTopPane()->AreChecksEnabled());
    CListView& tItems = *o.pDlg->GetTopPane()->GetItemsView();
    std::map<std::string, CNodePtr> mapRows;
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      mapRows[tItems.GetItemText(i).utf8_string()] = tItems.GetItemNode(i);
    ASSERT_EQ(mapRows.size(), 2u);
    VRO::CIntegState* pState = o.pData->GetState();
    const auto Type = [&](const char* pszRow, int nType) {
      const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(mapRows[pszRow]);
      pState->SetConflictType(pState->FindItem(pItem->tFileID), nType);
    };
    const std::string FAILED = "Failed to integrate the resolved changes.";
    const auto Blocked = [](const std::string& strPaths) {
      return "The following files have unresolved conflicts:" + strPaths +
             "\n\nAll conflicts must be resolved for integration to continue.";
    };
    struct TCase
    {
      const char* pszName;
      int nTypeA;
      int nTypeB;
      bool bCheckA;
      bool bCheckB;
      // Before the save: "merge a" settles a.txt's merge in the panel,
      // "resolve b" settles dir/b.txt through its Resolve menu.
      const char* pszAction;
      std::string strMessage;
    };
    const TCase aCases[] = {
      {"binary never shown", 2, 0, true, true, "", Blocked("\n\ta.txt")},
      {"local and server deletes", 4, 5, true, true, "", Blocked("\n\ta.txt\n\tdir/b.txt")},
      {"both deleted", 0, 6, true, true, "", Blocked("\n\tdir/b.txt")},
      {"a merge without a conflict left", 1, 0, true, true, "merge a", FAILED},
      {"a binary settled by the menu", 0, 2, true, true, "resolve b", FAILED},
      {"an unchecked item is not looked at", 5, 0, false, true, "", FAILED},
    };
    VRO::CIntegState::FailIntegrations(true);
    for (const TCase& tCase : aCases)
    {
      Type("a.txt", tCase.nTypeA);
      Type("dir/b.txt", tCase.nTypeB);
      mapRows["a.txt"]->SetChecked(tCase.bCheckA, false);
      mapRows["dir/b.txt"]->SetChecked(tCase.bCheckB, false);
      if (std::string(tCase.pszAction) == "merge a")
      {
        ASSERT_NE(Show(*o.pDlg, "a.txt"), nullptr);
        o.pData->GetMergePanel()->AcceptFile(true);
        Type("a.txt", tCase.nTypeA);
      }
      if (std::string(tCase.pszAction) == "resolve b")
        o.pData->ResolveItem(*CChangeItemNode::FindChangeItem(mapRows["dir/b.txt"]));
      CProbe::Record().aMessageBoxes.clear();
      SendCommand(*o.pDlg, CMD_SAVE);
      ASSERT_TRUE(WaitFor([&] { return !o.pData->IsSubmitting(); }, std::chrono::seconds(20)));
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.strMessage}) << tCase.pszName;
      ASSERT_EQ(ShownDlg(*o.pPsp), o.pDlg) << tCase.pszName;
    }
    // Only the checked a.txt is integrated; dir/b.txt stays pending.
    VRO::CIntegState::FailIntegrations(false);
    Type("a.txt", 0);
    mapRows["a.txt"]->SetChecked(true, false);
    mapRows["dir/b.txt"]->SetChecked(false, false);
    CProbe::Record().aMessageBoxes.clear();
    SendCommand(*o.pDlg, CMD_SAVE);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*o.pPsp) != o.pDlg; }, std::chrono::seconds(20)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), A_OF_A) << "A's merge of a.txt";
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), A_OF_B);
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = t.wsA.GetObject()->GetPendingChanges();
    ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
    EXPECT_EQ(pending->GetChange().nItemCount, 1u) << "dir/b.txt is still to resolve";
  });
}

// Each kind of conflict that is not merged as text shows its page.
TEST(ResolveChangesetGuiTest, EachConflictKindShowsItsPage)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    TOpened o;
    ASSERT_NO_FATAL_FAILURE(OpenResolve(t, o));
    VRO::CIntegState* pState = o.pData->GetState();
    CListView& tItems = *o.pDlg->GetTopPane()->GetItemsView();
    const VRO::TChangeItem* pA = nullptr;
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      if (tItems.GetItemText(i).utf8_string() == "a.txt")
        pA = CChangeItemNode::FindChangeItem(tItems.GetItemNode(i));
    ASSERT_NE(pA, nullptr);
    const struct
    {
      int nType;
      const char* pszHeading;
    } aCases[] = {
      {2, "There is a conflict with the selected binary file"},
      {4, "You are deleting a file which has been edited"},
      {5, "You are editing a file which has been deleted"},
      {6, "This file has already been deleted"},
    };
    for (const auto& tCase : aCases)
    {
      pState->SetConflictType(pState->FindItem(pA->tFileID), tCase.nType);
      ASSERT_NE(Show(*o.pDlg, "dir/b.txt"), nullptr);
      auto* pPage = dynamic_cast<CChangesetDlgMessagePg*>(Show(*o.pDlg, "a.txt"));
      ASSERT_NE(pPage, nullptr) << tCase.nType;
      EXPECT_NE(pPage->ToText().utf8_string().find(tCase.pszHeading), std::string::npos) << tCase.nType;
    }
  });
}

// Without an integration state the window only shows: no Save, no check
// boxes, and closing it asks nothing.
// A text conflict whose user's version is not valid in the encoding its
// file type names cannot be merged here: the log tells why, and it is
// resolved as a file that is not merged as text. The other file, valid
// in the same type, still merges.
TEST(ResolveChangesetGuiTest, ATextNotValidInItsEncodingIsShownAsABinaryConflict)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    ASSERT_NO_FATAL_FAILURE(BothChangeBothFiles(t));
    WriteFile(t.strFolderA + "/a.txt", "A's \xc3\x28 line of a\n");
    VRW::CWSDatabase* pDB = t.wsA.GetObject()->GetDB();
    ASSERT_NE(pDB, nullptr);
    VDB::TMIMERecord type = pDB->GetMIMERecordFromType(L"text/plain");
    type.Type = L"text/plain";
    type.SetEncodingType(VFH::encUTF8);
    pDB->PutMIMERecord(type);

    TOpened o;
    o.pPsp = OpenWsPsp(t);
    ASSERT_NE(o.pPsp, nullptr);
    o.pDlg = UpdateToResolve(t, *o.pPsp, o.strBoxTitle);
    ASSERT_NE(o.pDlg, nullptr);
    o.pData = dynamic_cast<CChangesetDlgResolveData*>(o.pDlg->GetData());
    ASSERT_NE(o.pData, nullptr);
    ASSERT_EQ(pDB->GetMIMERecordFromType(L"text/plain").GetEncodingType(), VFH::encUTF8) << "the update kept the type";

    auto* pPage = dynamic_cast<CChangesetDlgMessagePg*>(Show(*o.pDlg, "a.txt"));
    ASSERT_NE(pPage, nullptr);
    EXPECT_NE(pPage->ToText().utf8_string().find("There is a conflict with the selected binary file"),
              std::string::npos);
    const std::string strRow = "Failed to display edit change item - the local version of 'a.txt' is not valid "
                               "UTF-8, the encoding of its file type";
    const std::vector<std::string> aRows = LogPaneRows();
    EXPECT_EQ(std::count_if(aRows.begin(), aRows.end(),
                            [&](const std::string& strOne) { return strOne.find(strRow) != std::string::npos; }),
              1)
      << ::testing::PrintToString(aRows);
    CListView& tItems = *o.pDlg->GetTopPane()->GetItemsView();
    long nA = 0;
    while (nA < tItems.GetItemCount() && tItems.GetItemText(nA) != L"a.txt")
      ++nA;
    ASSERT_LT(nA, tItems.GetItemCount());
    const VRO::TChangeItem* pItem = CChangeItemNode::FindChangeItem(tItems.GetItemNode(nA));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(o.pData->GetItemConflictType(*pItem), VRO::CIntegState::CONFLICT_BINARY);

    ASSERT_NE(Show(*o.pDlg, "dir/b.txt"), nullptr);
    ASSERT_NE(o.pData->GetMergePanel(), nullptr);
    EXPECT_EQ(o.pDlg->GetBottomWnd(), o.pData->GetMergePanel()->GetWnd());
    ASSERT_NE(Show(*o.pDlg, "a.txt"), nullptr);
    EXPECT_NE(dynamic_cast<CChangesetDlgMessagePg*>(o.pDlg->GetBottomWnd()), nullptr) << "it stays a binary conflict";
  });
}

TEST(ResolveChangesetGuiTest, WithoutAnIntegrationStateTheWindowIsReadOnly)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    CDlgHost tHost;
    auto* pData = new CChangesetDlgResolveData(tPending, t.pFactoryA, nullptr);
    CChangesetDlg* pDlg = tHost.Open(pData);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_FALSE(pData->CanSave());
    EXPECT_FALSE(pData->EnableChecks());
    EXPECT_FALSE(pData->VetoClose());
    EXPECT_FALSE(SaveEnabled(*pDlg));
    EXPECT_FALSE(pDlg->GetTopPane()->AreChecksEnabled());
    EXPECT_EQ(pDlg->GetToolbar()->FindById(CMD_SAVE), nullptr);
    EXPECT_TRUE(pDlg->DoClose(true));
  });
}

namespace {

// What the pending changeset's node held when the window let its data go.
struct TAtFinalise
{
  bool bFinalised = false;
  bool bNodeHeldData = false;
  bool bNodeRefreshQueued = false;
};

// A read-only resolve window's data that looks at the pending changeset's
// node as the window lets the data go.
class CFinaliseWatchData : public CChangesetDlgResolveData
{
public:
  CFinaliseWatchData(const VRO::TChange& change, CMappingNodeFactory* pFactory, TAtFinalise& tSeen)
    : CChangesetDlgResolveData(change, pFactory, nullptr), m_tSeen(tSeen)
  {
  }

  void DoFinalise() override
  {
    CPendingChangesetNodePtr node = GetFactory()->GetPendingChangesetNode(GetChange().pszID);
    const CNode* pNode = static_cast<CPendingChangesetNode*>(node);
    m_tSeen.bFinalised = true;
    m_tSeen.bNodeHeldData = pNode != nullptr && node->GetResolveData() == this;
    const VCM::CArray<CNodePtr>& aQueued = wxGetApp().GetFrame()->GetSingleRefreshNodes();
    for (int i = 0; i < aQueued.GetCount(); ++i)
      m_tSeen.bNodeRefreshQueued = m_tSeen.bNodeRefreshQueued || static_cast<const CNode*>(aQueued[i]) == pNode;
    CChangesetDlgResolveData::DoFinalise();
  }

private:
  TAtFinalise& m_tSeen;
};

} // namespace

// The window over a pending changeset lets the node go of its data before
// the data goes, and the node lists its items again afterwards, with no
// window's data.
TEST(ResolveChangesetGuiTest, TheClosedWindowsPendingChangesetLetsGoOfItsDataFirst)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    TAtFinalise tSeen;
    CPendingChangesetNodePtr node;
    {
      CDlgHost tHost;
      auto* pData = new CFinaliseWatchData(tPending, t.pFactoryA, tSeen);
      CChangesetDlg* pDlg = tHost.Open(pData);
      ASSERT_NE(pDlg, nullptr);
      CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
      ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
      node = CPendingChangesetNodePtr(tItems.GetNode());
      ASSERT_NE(static_cast<CPendingChangesetNode*>(node), nullptr);
      EXPECT_EQ(node->GetResolveData(), pData);
    }
    EXPECT_TRUE(tSeen.bFinalised);
    EXPECT_FALSE(tSeen.bNodeHeldData) << "the node let go before the data went";
    EXPECT_TRUE(tSeen.bNodeRefreshQueued) << "the node lists its items again";
    EXPECT_TRUE(WaitFor([&] {
      const VCM::CArray<CNodePtr>& aQueued = wxGetApp().GetFrame()->GetSingleRefreshNodes();
      for (int i = 0; i < aQueued.GetCount(); ++i)
        if (static_cast<CNode*>(aQueued[i]) == static_cast<CPendingChangesetNode*>(node))
          return false;
      return true;
    }));
    EXPECT_EQ(node->GetResolveData(), nullptr);
    ASSERT_EQ(node->GetChildren().GetCount(), 2);
    for (int i = 0; i < node->GetChildren().GetCount(); ++i)
      EXPECT_EQ(CPendingChangesetItemNodePtr(node->GetChildren()[i])->GetResolveData(), nullptr);
  });
}

namespace {

// What a held preparation saw; shared with the state, which may outlive the
// test's scope until its worker is done.
struct THeldWatch
{
  std::promise<void> tLetGo;
  std::shared_future<void> fLetGo = tLetGo.get_future().share();
  bool bLetGo = false;
  std::atomic<bool> bStarted{false};
  std::atomic<bool> bPrepared{false};
  std::atomic<int> nCleanups{0};
  std::atomic<bool> bCleanedOffGuiThread{false};
  std::atomic<bool> bCleanedWhilePreparing{false};
  std::atomic<bool> bGone{false};
  // The preparation fails with an error that is none of the client's own.
  bool bThrow = false;
  // What the preparation called the server over, and the workspace's own
  // connection then; written by the worker before it signals bPrepared.
  std::atomic<VRM::IConnectionProxyBase*> pCalledOver{nullptr};
  std::atomic<VRM::IConnectionProxyBase*> pWorkspaceOwn{nullptr};

  void LetGo()
  {
    if (!bLetGo)
      tLetGo.set_value();
    bLetGo = true;
  }
};

// A pending changeset's state whose preparation waits on its worker until
// the test lets it go.
class CHeldState : public VRO::CIntegState
{
public:
  CHeldState(VRM::IConnectionProxyBase* pConnection, VRW::CWorkspacePtr workspace,
             std::shared_ptr<THeldWatch> pWatch)
    : VRO::CIntegState(pConnection, workspace, false, VCM::CString()), m_pWatch(std::move(pWatch))
  {
  }
  ~CHeldState() override { m_pWatch->bGone = true; }

  bool Start(int nIntegType, bool bFlag, uint32_t nChangeID) override
  {
    m_pWatch->bStarted = true;
    m_pWatch->fLetGo.wait();
    const VRW::TObjectInvokeRef<VRO::CReposView> view = ServerView();
    m_pWatch->pCalledOver = view.IsOk() ? view->GetProxy() : nullptr;
    m_pWatch->pWorkspaceOwn = m_workspace->GetConnection();
    if (m_pWatch->bThrow)
      throw std::runtime_error("the state's records are not what it expects");
    const bool bStarted = VRO::CIntegState::Start(nIntegType, bFlag, nChangeID);
    m_pWatch->bPrepared = true;
    return bStarted;
  }
  void Cleanup() override
  {
    ++m_pWatch->nCleanups;
    if (!wxThread::IsMain())
      m_pWatch->bCleanedOffGuiThread = true;
    if (m_pWatch->bStarted && !m_pWatch->bPrepared)
      m_pWatch->bCleanedWhilePreparing = true;
    VRO::CIntegState::Cleanup();
  }

private:
  std::shared_ptr<THeldWatch> m_pWatch;
};

// Lets the held preparation go however the test ends, so that its worker
// is done before the host and the server go.
struct TLetGoAtEnd
{
  THeldWatch& tWatch;
  ~TLetGoAtEnd() { tWatch.LetGo(); }
};

// The resolve window over A's pending changeset with a held state, once
// its worker waits; null when it did not start.
CChangesetDlg* OpenHeld(TTwoUsers& t, CDlgHost& tHost, const VRO::TChange& tPending,
                        const std::shared_ptr<THeldWatch>& pWatch)
{
  auto* pState = new CHeldState(t.pFactoryA->GetConnection(), VRW::CWorkspacePtr(t.wsA.GetObject()), pWatch);
  CChangesetDlg* pDlg = tHost.Open(new CChangesetDlgResolveData(tPending, t.pFactoryA, pState));
  return pDlg != nullptr && WaitFor([&] { return pWatch->bStarted.load(); }) ? pDlg : nullptr;
}

// The resolve data of a window OpenHeld made, or null.
CChangesetDlgResolveData* ResolveDataOf(CChangesetDlg* pDlg)
{
  return pDlg == nullptr ? nullptr : dynamic_cast<CChangesetDlgResolveData*>(pDlg->GetData());
}

// Closes the window as its frame does once the close is let through, and
// waits until it is gone.
void CloseHeld(CChangesetDlg& tDlg, CDlgHost& tHost)
{
  ASSERT_TRUE(tDlg.DoClose(true));
  tDlg.Destroy();
  ASSERT_TRUE(WaitFor([&] { return tHost.Dlg() == nullptr; }));
}

} // namespace

// The window may go while its state is still prepared on the worker: the
// close asks nothing, the completion is dropped, and the clean-up the
// window leaves runs once the worker is done with the state, on the GUI
// thread, where the workspace's other users are; the pending changeset
// stays.
TEST(ResolveChangesetGuiTest, AWindowClosedWhileItsStateIsPreparedLeavesTheCleanUpToTheGuiThread)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    const std::string strLocalA = ReadFile(t.strFolderA + "/a.txt");
    auto pWatch = std::make_shared<THeldWatch>();
    CDlgHost tHost;
    const TLetGoAtEnd tLetGo{*pWatch};
    CChangesetDlg* pDlg = OpenHeld(t, tHost, tPending, pWatch);
    CChangesetDlgResolveData* pData = ResolveDataOf(pDlg);
    ASSERT_NE(pData, nullptr);

    EXPECT_TRUE(pData->IsPreparing());
    EXPECT_NE(pDlg->GetToolbar()->FindById(CMD_SAVE), nullptr) << "the tool is there";
    EXPECT_FALSE(SaveEnabled(*pDlg)) << "but off while the state is prepared";
    EXPECT_FALSE(pData->VetoClose()) << "nothing to save yet, nothing to ask";
    CProbe::Record().aMessageBoxes.clear();
    ASSERT_NO_FATAL_FAILURE(CloseHeld(*pDlg, tHost));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(pWatch->nCleanups.load(), 0) << "the worker still holds the state";
    EXPECT_FALSE(pWatch->bGone.load());

    pWatch->LetGo();
    ASSERT_TRUE(WaitFor([&] { return pWatch->bGone.load(); }, std::chrono::seconds(20)));
    EXPECT_EQ(pWatch->nCleanups.load(), 1);
    EXPECT_FALSE(pWatch->bCleanedOffGuiThread.load());
    EXPECT_FALSE(pWatch->bCleanedWhilePreparing.load());
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "the dropped completion reports nothing";
    EXPECT_TRUE(HasPending(t));
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strLocalA);
  });
}

// The preparation calls the server over a session that is not the
// workspace's, and the workspace keeps its own connection meanwhile, so
// the GUI thread's calls over it never meet the worker's. Until it is done
// no item shows a conflict and nothing can be saved; then the rows sort
// with their conflicts first, the first conflict is selected, and the
// state is the window's again.
TEST(ResolveChangesetGuiTest, AStateIsPreparedOverASessionOfItsOwnAndItsConflictsShowOnceDone)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    auto pWatch = std::make_shared<THeldWatch>();
    CDlgHost tHost;
    const TLetGoAtEnd tLetGo{*pWatch};
    VRM::IConnectionProxyBase* pOwn = t.wsA.GetObject()->GetConnection();
    ASSERT_NE(pOwn, nullptr);
    CProbe::Record().aMessageBoxes.clear();
    CChangesetDlg* pDlg = OpenHeld(t, tHost, tPending, pWatch);
    CChangesetDlgResolveData* pData = ResolveDataOf(pDlg);
    ASSERT_NE(pData, nullptr);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
    EXPECT_TRUE(pData->IsPreparing());
    EXPECT_FALSE(SaveEnabled(*pDlg));
    for (long i = 0; i < tItems.GetItemCount(); ++i)
    {
      const auto* pItem = dynamic_cast<const CPendingChangesetItemNode*>(static_cast<CNode*>(tItems.GetItemNode(i)));
      ASSERT_NE(pItem, nullptr);
      EXPECT_FALSE(pItem->HasConflicts()) << "no conflict is known while the state is prepared";
    }
    // The GUI thread's own calls go on over the workspace's connection.
    EXPECT_EQ(t.wsA.GetObject()->GetConnection(), pOwn);
    EXPECT_TRUE(t.wsA.GetObject()->OnlineView().IsOk());

    pWatch->LetGo();
    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pDlg, 2); }, std::chrono::seconds(20)));
    EXPECT_NE(pWatch->pCalledOver.load(), nullptr);
    EXPECT_NE(pWatch->pCalledOver.load(), pOwn) << "the worker called over the workspace's connection";
    EXPECT_EQ(pWatch->pWorkspaceOwn.load(), pOwn) << "a clone was put into the workspace";
    EXPECT_EQ(t.wsA.GetObject()->GetConnection(), pOwn);
    ASSERT_TRUE(WaitFor([&] {
      const long nRow = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      const auto* pItem =
        nRow < 0 ? nullptr : dynamic_cast<const CPendingChangesetItemNode*>(static_cast<CNode*>(tItems.GetItemNode(nRow)));
      return pItem != nullptr && pItem->HasConflicts();
    })) << "the first conflict is selected once the state is prepared";
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      EXPECT_TRUE(
        dynamic_cast<const CPendingChangesetItemNode*>(static_cast<CNode*>(tItems.GetItemNode(i)))->HasConflicts())
        << tItems.GetItemText(i).utf8_string();
    EXPECT_TRUE(SaveEnabled(*pDlg));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

// A preparation that fails with an error that is none of the client's own
// still hands the repository's kept session back: the next window's
// preparation calls over the same session, and the failure is reported.
TEST(ResolveChangesetGuiTest, APreparationFailingOtherwiseStillHandsTheSessionBack)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    auto pFailing = std::make_shared<THeldWatch>();
    pFailing->bThrow = true;
    {
      CDlgHost tHost;
      const TLetGoAtEnd tLetGo{*pFailing};
      CChangesetDlg* pDlg = OpenHeld(t, tHost, tPending, pFailing);
      CChangesetDlgResolveData* pData = ResolveDataOf(pDlg);
      ASSERT_NE(pData, nullptr);
      pFailing->LetGo();
      ASSERT_TRUE(WaitFor([&] { return !pData->IsPreparing(); }, std::chrono::seconds(20)));
      ASSERT_NE(pFailing->pCalledOver.load(), nullptr);
      EXPECT_FALSE(pFailing->bPrepared.load());
      ASSERT_NO_FATAL_FAILURE(CloseHeld(*pDlg, tHost));
    }
    const std::vector<std::string> aRows = LogPaneRows();
    EXPECT_EQ(std::count_if(aRows.begin(), aRows.end(),
                            [](const std::string& strOne) {
                              return strOne.find("Failed to prepare the pending changeset for resolving.") !=
                                     std::string::npos;
                            }),
              1)
      << ::testing::PrintToString(aRows);

    auto pNext = std::make_shared<THeldWatch>();
    CDlgHost tHost;
    const TLetGoAtEnd tLetGo{*pNext};
    CChangesetDlg* pDlg = OpenHeld(t, tHost, tPending, pNext);
    ASSERT_NE(pDlg, nullptr);
    pNext->LetGo();
    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pDlg, 2); }, std::chrono::seconds(20)));
    EXPECT_EQ(pNext->pCalledOver.load(), pFailing->pCalledOver.load()) << "the kept session was never handed back";
  });
}

namespace {

// A resolve whose save ends in a submit, as an interactive merge's does;
// it integrates as the pending changeset's does.
class CSubmittingState : public VRO::CIntegState
{
public:
  using VRO::CIntegState::CIntegState;
  bool IsSubmitMode() const override { return true; }
};

VRO::TStream Stream(uint32_t nID, const wchar_t* pszName)
{
  VRO::TStream tStream;
  tStream.nID = nID;
  tStream.strName = pszName;
  return tStream;
}

VRO::TChangeItem Item(const wchar_t* pszPath, const wchar_t* pszRenamePath)
{
  VRO::TChangeItem tItem;
  tItem.pszPath.Parse(pszPath);
  if (pszRenamePath != nullptr)
    tItem.pszRenamePath.Parse(pszRenamePath);
  return tItem;
}

} // namespace

// The headers of an item merged from one stream into another: the sides
// name their streams only when the streams differ and the side's stream
// has a name; a moved item's new name goes into the title and the plain
// new side.
TEST(SlowMergeDataTest, TheHeadersNameTheStreamsOnlyWhenTheyDiffer)
{
  struct TCase
  {
    const char* pszCase;
    const wchar_t* pszPath;
    const wchar_t* pszRenamePath;
    VRO::TStream tSource;
    VRO::TStream tDestination;
    const char* pszTitle;
    const char* pszFile1;
    const char* pszFile2;
  };
  const TCase aCases[] = {
    {"two streams", L"dir/a.txt", nullptr, Stream(2, L"demo_dev"), Stream(1, L"demo"), "a.txt: Differences",
     "demo : 'a.txt'", "demo_dev : 'a.txt'"},
    {"a moved item", L"dir/a.txt", L"other/c.txt", Stream(2, L"demo_dev"), Stream(1, L"demo"), "c.txt: Differences",
     "demo : 'a.txt'", "demo_dev : 'a.txt'"},
    {"a moved item, one stream", L"dir/a.txt", L"other/c.txt", Stream(2, L"demo_dev"), Stream(2, L"demo_dev"),
     "c.txt: Differences", "Original Version of 'a.txt'", "New Version of 'c.txt'"},
    {"an empty destination name", L"a.txt", nullptr, Stream(2, L"demo_dev"), Stream(1, L""), "a.txt: Differences",
     "Original Version of 'a.txt'", "demo_dev : 'a.txt'"},
    {"an empty source name", L"a.txt", nullptr, Stream(2, L""), Stream(1, L"demo"), "a.txt: Differences",
     "demo : 'a.txt'", "New Version of 'a.txt'"},
    {"identical streams", L"a.txt", nullptr, Stream(1, L"demo"), Stream(1, L"demo"), "a.txt: Differences",
     "Original Version of 'a.txt'", "New Version of 'a.txt'"},
  };
  for (const TCase& c : aCases)
  {
    const CDiffHeaders headers =
      CChangesetDlgSlowMergeData::MakeHeaders(Item(c.pszPath, c.pszRenamePath), c.tSource, c.tDestination);
    EXPECT_EQ(headers.GetTitle().ToUTF8String(), c.pszTitle) << c.pszCase;
    EXPECT_EQ(headers.GetFile1Header().ToUTF8String(), c.pszFile1) << c.pszCase;
    EXPECT_EQ(headers.GetFile2Header().ToUTF8String(), c.pszFile2) << c.pszCase;
  }
}

// The interactive merge's window: its merge sides are the source stream
// (left) and the destination (right), its accept commands name the sides,
// its tool and close question say Submit, and its save integrates and
// closes the window.
TEST(SlowMergeDataGuiTest, TheMergeSidesNameTheStreamsAndTheSaveSubmits)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange tPending;
    ASSERT_NO_FATAL_FAILURE(UpdateToPending(t, tPending));
    CDlgHost tHost;
    auto* pState =
      new CSubmittingState(t.pFactoryA->GetConnection(), VRW::CWorkspacePtr(t.wsA.GetObject()), false, VCM::CString());
    auto* pData =
      new CChangesetDlgSlowMergeData(tPending, t.pFactoryA, pState, Stream(2, L"demo_dev"), Stream(1, L"demo"));
    CChangesetDlg* pDlg = tHost.Open(pData);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pData->GetDstStreamID(), 1u);
    VCM::CString strLeft;
    VCM::CString strRight;
    pData->GetMenuAcceptTexts(strLeft, strRight);
    EXPECT_EQ(strLeft.ToUTF8String(), "Accept Left File");
    EXPECT_EQ(strRight.ToUTF8String(), "Accept Right File");
    wxToolBar* pToolbar = pDlg->GetToolbar();
    ASSERT_NE(pToolbar, nullptr);
    ASSERT_NE(pToolbar->FindById(CMD_SAVE), nullptr);
    EXPECT_EQ(pToolbar->GetToolShortHelp(CMD_SAVE).utf8_string(), "Submit (Ctrl+S)");

    ASSERT_TRUE(WaitFor([&] { return ItemsListed(*pDlg, 2); }));
    ASSERT_NE(Show(*pDlg, "a.txt"), nullptr);
    IMergePanel* pPanel = pData->GetMergePanel();
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetHeader(false).ToUTF8String(), "demo_dev : 'a.txt'");
    EXPECT_EQ(pPanel->GetHeader(true).ToUTF8String(), "demo : 'a.txt'");
    pPanel->AcceptFile(false);
    ASSERT_NE(Show(*pDlg, "dir/b.txt"), nullptr);
    EXPECT_EQ(pPanel->GetHeader(false).ToUTF8String(), "demo_dev : 'b.txt'");
    pPanel->AcceptFile(true);

    TProbeRecord& tRecord = CProbe::Record();
    tRecord.aMessageBoxes.clear();
    tRecord.nMessageBoxAnswer = wxID_CANCEL;
    EXPECT_FALSE(pDlg->DoClose(true));
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>{"Do you want to submit these changes?"});
    tRecord.nMessageBoxAnswer = 5100;

    pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Merged B's changes");
    tRecord.aMessageBoxes.clear();
    SendCommand(*pDlg, CMD_SAVE);
    ASSERT_TRUE(WaitFor([&] { return tHost.Dlg() == nullptr; }, std::chrono::seconds(20)));
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>());
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), B_OF_A);
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), A_OF_B);
    EXPECT_FALSE(HasPending(t));
  });
}

} // namespace TEST
} // namespace KOLVEX
