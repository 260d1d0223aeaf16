// Regrouping a workspace's local changes in the full client against the
// local server: the local changesets' New Local Changeset dialog, the Add
// items tool of the Submit window, the item check lists they are built
// of (their marks their own), and the dialogs' kept geometry.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyWizard.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXChangesetAddItemsDlg.h"
#include "VWXChangesetCreationDlg.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetItemsCheckCtrl.h"
#include "VWXChangesetsItemsCheckCtrl.h"
#include "VWXDlgConfig.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char CHANGES[] = "demo:0x80";
const int CMD_SUBMIT = 20115;
const int CMD_ADD_ITEMS = 20104;
const unsigned int ID_NEW_LOCAL_CHANGE = 20125;

// ProcessEvent runs the handler before it returns, so a command that opens a modal dialog keeps
// the caller here until that dialog closes. A CModalDriver script therefore has to be in place
// before the call.
void SendCommand(wxWindow& tWnd, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&tWnd);
  tWnd.GetEventHandler()->ProcessEvent(tEvent);
}

// a.txt in the default changeset, dir/b.txt in "Other" (no description).
bool TwoChangesets(TTwoUsers& t)
{
  // The second edit is not tried when the first fails. With the files in separate changesets, each
  // tab offers one row, and a moved file can be told apart by the changeset it ends in.
  return Edit(*t.wsA.GetObject(), L"a.txt") && Edit(*t.wsA.GetObject(), L"dir/b.txt", L"Other");
}

// The local changeset the file's change item is in.
VDB::TChangeRecord ChangeOf(TTwoUsers& t, const wchar_t* pszPath)
{
  // The lookup goes from path to file ID, from file ID to change item, and from the item to its
  // changeset. If a step finds nothing, the result is a default-constructed record and no failure
  // is raised, so two equal ChangeIDs alone do not prove that both files were found.
  VRW::CLocalChanges local(*t.wsA.GetObject());
  VDB::TFileRecord file;
  VDB::TChangeItemRecord item;
  VDB::TChangeRecord change;
  if (local.FindFile(pszPath, file) && local.FindItem(file.FileID, item))
    local.FindChangeByID(item.nChangeID, change);
  return change;
}

CMyChangesetsNode& Changesets(TTwoUsers& t)
{
  CMyChangesetsNodePtr node = t.pFactoryA->GetMyChangesetsNode();
  return *static_cast<CMyChangesetsNode*>(node);
}

// The tab texts of the notebook, in order.
std::vector<std::string> Tabs(CChangesetsItemsCheckCtrl& tBook)
{
  std::vector<std::string> aTabs;
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
    aTabs.push_back(tBook.GetPageText(i).utf8_string());
  return aTabs;
}

// Checks the row of that text in the list, as a click on its box would.
bool Check(CListView& tList, const std::string& strRow)
{
  // The first row with that text wins; false means no row has it. The mark is set through the
  // list, not with the node's own SetChecked as the tests do for the Submit window's rows.
  // TheCheckListsAnswerOnlyWhatIsChecked relies on that difference.
  for (long i = 0; i < tList.GetItemCount(); ++i)
    if (tList.GetItemText(i).utf8_string() == strRow)
    {
      tList.SetNodeChecked(tList.GetItemNode(i), true, true);
      return true;
    }
  return false;
}

// The row of that text in the tab of that changeset checked.
void CheckIn(CChangesetsItemsCheckCtrl& tBook, const VCM::CString& strID, const std::string& strRow)
{
  // Tabs are matched by changeset ID, since captions show descriptions and need not be unique. A
  // missing row fails the test here, but a missing tab passes silently and only shows in what the
  // caller expects afterwards.
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
  {
    if (tBook.GetCheckCtrl(static_cast<int>(i))->GetChange().pszID == strID)
    {
      EXPECT_TRUE(Check(*tBook.GetCheckCtrl(static_cast<int>(i)), strRow)) << strRow;
    }
  }
}

// Lets one script step serve both dialogs that hold a notebook of check lists. Any other dialog
// gives null, and the callers dereference the result unchecked, so use it only where one of these
// two is due.
CChangesetsItemsCheckCtrl* BookOf(wxDialog& tDialog)
{
  if (auto* pCreate = dynamic_cast<CChangesetCreationDlg*>(&tDialog))
    return pCreate->GetItemsCtrl();
  if (auto* pAdd = dynamic_cast<CChangesetAddItemsDlg*>(&tDialog))
    return pAdd->GetItemsCtrl();
  return nullptr;
}

} // namespace

// New Local Changeset: the prompt; OK without a description is told and
// keeps the focus in the field; the empty changeset's tab is "[Empty]";
// "Split" with one item checked in each tab makes the changeset holding
// both in one commit, the two sources without them.
TEST(ChangesetRegroupGuiTest, NewLocalChangesetTakesItemsFromEveryTab)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(TwoChangesets(t));
    CMyChangesetsNode& changesets = Changesets(t);
    // The command has to be offered before it is run, so a disabled command stops the test here
    // instead of leaving the script waiting for a dialog.
    ASSERT_TRUE(changesets.OnTreeUpdateUI(ID_NEW_LOCAL_CHANGE));
    CModalDriver tDriver;
    std::vector<std::string> aTabs;
    std::string strPrompt;
    bool bFocused = false;
    std::vector<std::string> aBoxes;
    // The steps run while OnTreeCmd below is still inside the dialog. The first OK is refused, so
    // the third step meets the same dialog again, fills it in, and the second OK closes it. What
    // can only be seen while the dialog is open is copied into the locals above and compared
    // afterwards.
    tDriver.Script({[&](wxDialog& d) {
                      auto& tDlg = dynamic_cast<CChangesetCreationDlg&>(d);
                      EXPECT_EQ(d.GetTitle(), L"New Local Changeset");
                      // The prompt is the field's real value, not a drawn hint. The OK that
                      // follows thus also proves that the untouched prompt does not count as a
                      // description.
                      strPrompt = tDlg.GetDescriptionCtrl()->GetValue().utf8_string();
                      aTabs = Tabs(*tDlg.GetItemsCtrl());
                      // Emptied just before OK, so that the list read in the third step holds only
                      // what that press brought up.
                      CProbe::Record().aMessageBoxes.clear();
                    },
                    CModalDriver::Press("btnOK"),
                    [&](wxDialog& d) {
                      auto& tDlg = dynamic_cast<CChangesetCreationDlg&>(d);
                      aBoxes = CProbe::Record().aMessageBoxes;
                      // Read before SetValue and the ticking below, so that it tells where the
                      // refused OK left the focus.
                      bFocused = wxWindow::FindFocus() == tDlg.GetDescriptionCtrl();
                      tDlg.GetDescriptionCtrl()->SetValue(L"Split");
                      CheckIn(*tDlg.GetItemsCtrl(), LocalChange(t).pszID, "a.txt");
                      CheckIn(*tDlg.GetItemsCtrl(), L"Other", "dir/b.txt");
                    },
                    CModalDriver::Press("btnOK")});
    // Taken after the two edits and before the command, so that only the dialog's commits are in
    // the difference. A count going from 5 to 6 gives 1; storing the changeset and moving its
    // items in separate commits would give 2.
    const unsigned int nCommits = VRW::CChangeProxy::GetCommitCount();
    EXPECT_TRUE(changesets.OnTreeCmd(ID_NEW_LOCAL_CHANGE, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strPrompt, VCM::CString(CChangesetDlgDescriptionCtrl::PROMPT).utf8_string());
    EXPECT_EQ(aTabs.size(), 2u);
    // Searched for rather than compared by position, as the test does not depend on the order of
    // the tabs.
    EXPECT_NE(std::find(aTabs.begin(), aTabs.end(), "[Empty]"), aTabs.end());
    EXPECT_EQ(aBoxes, std::vector<std::string>{"You must enter a description to describe the changeset"});
    EXPECT_TRUE(bFocused);
    EXPECT_EQ(VRW::CChangeProxy::GetCommitCount() - nCommits, 1u);
    const VDB::TChangeRecord a = ChangeOf(t, L"a.txt");
    // The description is checked first, which proves that a.txt was found and moved. Only then
    // does the equal ChangeID on the next line show that dir/b.txt went to the same changeset.
    EXPECT_EQ(a.Description, VCM::CString(L"Split"));
    EXPECT_EQ(ChangeOf(t, L"dir/b.txt").ChangeID, a.ChangeID);
  });
}

// Cancel changes nothing; a forced move failure is told and stores
// nothing, and a second OK succeeds; nothing checked makes the changeset
// empty.
TEST(ChangesetRegroupGuiTest, ACreationFailureCanBeTriedAgain)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(TwoChangesets(t));
    CMyChangesetsNode& changesets = Changesets(t);
    const size_t nChanges = VRW::CLocalChanges(*t.wsA.GetObject()).Changes().size();
    {
      // Built directly rather than through the tree command, so that the result of ShowModal can
      // be read. The block ends the dialog and its driver before the next script begins.
      CChangesetCreationDlg dialog(nullptr, t.pFactoryA);
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Press("btnCancel")});
      EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    }
    EXPECT_EQ(VRW::CLocalChanges(*t.wsA.GetObject()).Changes().size(), nChanges);
    std::vector<std::string> aBoxes;
    size_t nAfterFailure = 0;
    {
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& d) {
                      auto& tDlg = dynamic_cast<CChangesetCreationDlg&>(d);
                      tDlg.GetDescriptionCtrl()->SetValue(L"Retry");
                      CheckIn(*tDlg.GetItemsCtrl(), L"Other", "dir/b.txt");
                      CProbe::Record().aMessageBoxes.clear();
                      // Armed after the row is checked and just before OK. Nothing in the test
                      // lifts it, yet the second OK is expected to succeed, so the forced result
                      // must be used up by the first attempt.
                      VRW::CChangeProxy::ForceChangesetResult(L"MoveChangeItems", 1);
                    },
                    CModalDriver::Press("btnOK"),
                    [&](wxDialog&) {
                      aBoxes = CProbe::Record().aMessageBoxes;
                      // Counted between the two presses, while the dialog is still open. After the
                      // second OK the count would include "Retry" and could no longer show that
                      // the failed attempt left nothing behind.
                      nAfterFailure = VRW::CLocalChanges(*t.wsA.GetObject()).Changes().size();
                    },
                    CModalDriver::Press("btnOK")});
    EXPECT_TRUE(changesets.OnTreeCmd(ID_NEW_LOCAL_CHANGE, CPerspectivePtr()));
    }
    EXPECT_EQ(aBoxes, std::vector<std::string>{"Failed to create new changeset"});
    EXPECT_EQ(nAfterFailure, nChanges) << "nothing stored";
    EXPECT_EQ(ChangeOf(t, L"dir/b.txt").Description, VCM::CString(L"Retry"));
    // "Other" lost its only item to "Retry" and must still exist: moving the last item out does
    // not remove the source changeset.
    VDB::TChangeRecord other;
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindChange(L"Other", other));

    // This dialog has to outlive ShowModal, because GetNewChangeID is asked for the created
    // changeset after it has closed. No row is checked, which must still end in wxID_OK and a
    // stored changeset without items.
    CChangesetCreationDlg dialog(nullptr, t.pFactoryA);
    CModalDriver tEmpty;
    tEmpty.Script({[](wxDialog& d) { dynamic_cast<CChangesetCreationDlg&>(d).GetDescriptionCtrl()->SetValue(L"Bare"); },
                   CModalDriver::Press("btnOK")});
    ASSERT_EQ(dialog.ShowModal(), wxID_OK);
    VRW::CLocalChanges local(*t.wsA.GetObject());
    VDB::TChangeRecord bare;
    ASSERT_TRUE(local.FindChange(dialog.GetNewChangeID(), bare));
    EXPECT_EQ(bare.Description, VCM::CString(L"Bare"));
    EXPECT_TRUE(local.Items(bare.ChangeID).empty());
  });
}

// The Submit window's Add items: tabs of the other changesets only; one
// item checked moves into this changeset and the window lists it; a
// forced move failure is told and moves nothing; Cancel moves nothing.
// The dialog leaves the window's own check marks as they were.
TEST(ChangesetRegroupGuiTest, AddItemsFromTheSubmitWindow)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(TwoChangesets(t));
    // Goes into the default changeset beside a.txt, giving the Submit window two rows. With one
    // marked and one not, a dialog that set or cleared the window's marks would be noticed either
    // way.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/sub/c.txt"));
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(t.pRootA->OnTreeCmd(CMD_SUBMIT, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    // The list fills in the background, so both conditions are needed: the row count alone could
    // be right while work is still pending that touches the rows again.
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      tItems.GetItemNode(i)->SetChecked(tItems.GetItemText(i) == L"a.txt", false);
    const VDB::TChangeRecord target = ChangeOf(t, L"a.txt");

    struct TCase
    {
      const char* pszName;
      bool bCancel;
      bool bFail;
      bool bMoved;
    };
    // The order matters because the three cases share one workspace. The first two must leave
    // dir/b.txt in "Other"; if the real move ran first, the later cases would find no such row to
    // check.
    for (const TCase& c : {TCase{"cancel", true, false, false}, TCase{"a failed move", false, true, false},
                           TCase{"the move", false, false, true}})
    {
      SCOPED_TRACE(c.pszName);
      CModalDriver tDriver;
      std::vector<std::string> aTabs;
      std::vector<std::string> aTickedInDlg;
      tDriver.Script({[&](wxDialog& d) {
                        CChangesetsItemsCheckCtrl& tBook = *BookOf(d);
                        aTabs = Tabs(tBook);
                        CheckIn(tBook, L"Other", "dir/b.txt");
                        if (c.bFail)
                          VRW::CChangeProxy::ForceChangesetResult(L"MoveChangeItems", 1);
                      },
                      CModalDriver::Press(c.bCancel ? "btnCancel" : "btnOK")});
      // The log pane keeps rows from earlier in the run, so the failure is recognised by a rise in
      // the count and not by its presence. Each matching row adds 1, since the comparison is
      // evaluated before the addition.
      const int nFailures = [] {
        int n = 0;
        for (const std::string& strRow : LogPaneRows())
          n += strRow.find("Failed to move items") != std::string::npos;
        return n;
      }();
      SendCommand(*pDlg, CMD_ADD_ITEMS);
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(aTabs, std::vector<std::string>{"[Empty]"}) << "the other changeset only";
      // One comparison covers the three cases: the IDs must be equal after the move and must
      // differ after the cancel and the forced failure.
      EXPECT_EQ(ChangeOf(t, L"dir/b.txt").ChangeID == target.ChangeID, c.bMoved);
      if (c.bFail)
      {
        // Unlike the creation dialog's failure, which is read from the message boxes, this one is
        // looked for in the log pane, and waited for because the row may arrive after the command
        // has returned.
        EXPECT_TRUE(WaitFor([&] {
          int n = 0;
          for (const std::string& strRow : LogPaneRows())
            n += strRow.find("Failed to move items") != std::string::npos;
          return n > nFailures;
        }));
      }
      EXPECT_EQ(Ticked(tItems), std::vector<std::string>{"a.txt"}) << "the window's marks stay";
    }
    // Waited for once, after the last case, because the window takes in the moved item some time
    // after the commit. Rows are not read while work is pending, as the list may still be
    // changing.
    EXPECT_TRUE(WaitFor([&] {
      if (tItems.HasPendingWork())
        return false;
      for (long i = 0; i < tItems.GetItemCount(); ++i)
        if (tItems.GetItemText(i) == L"dir/b.txt")
          return true;
      return false;
    })) << "the window lists the moved item";
  });
}

// A Submit window with one row unchecked: the creation dialog built over
// the same changeset's items shows them all unchecked and leaves the
// window's marks as they were, so its Submit sends only the row checked
// there.
TEST(ChangesetRegroupGuiTest, TheDialogsTicksAreNotTheWindows)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(t.pRootA->OnTreeCmd(CMD_SUBMIT, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }));
    for (long i = 0; i < tItems.GetItemCount(); ++i)
      tItems.GetItemNode(i)->SetChecked(tItems.GetItemText(i) == L"a.txt", false);
    // A placeholder that the script step clears. If the step never ran, the comparison with an
    // empty list below would fail instead of passing by accident.
    std::vector<std::string> aTickedInDlg = {"not read"};
    {
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& d) {
                        CChangesetsItemsCheckCtrl& tBook = *BookOf(d);
                        aTickedInDlg.clear();
                        for (size_t n = 0; n < tBook.GetPageCount(); ++n)
                        {
                          CListView& tList = *tBook.GetCheckCtrl(static_cast<int>(n));
                          for (long i = 0; i < tList.GetItemCount(); ++i)
                            if (tList.IsNodeChecked(tList.GetItemNode(i)))
                              aTickedInDlg.push_back(tList.GetItemText(i).utf8_string());
                        }
                        // Checks in the dialog exactly the row that the window has unmarked. Were
                        // the marks shared, the window would afterwards list both a.txt and
                        // dir/b.txt.
                        CheckIn(tBook, LocalChange(t).pszID, "dir/b.txt");
                      },
                      CModalDriver::Press("btnCancel")});
      EXPECT_TRUE(Changesets(t).OnTreeCmd(ID_NEW_LOCAL_CHANGE, CPerspectivePtr()));
    }
    EXPECT_EQ(aTickedInDlg, std::vector<std::string>()) << "the dialog starts with nothing ticked";
    EXPECT_EQ(Ticked(tItems), std::vector<std::string>{"a.txt"});
    VDB::TFileRecord a;
    VDB::TChangeItemRecord item;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", a));
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindItem(a.FileID, item));
    std::vector<unsigned int> aSent;
    // Set on the submit's worker once the items are taken.
    std::atomic<bool> bCalled{false};
    // The hook records the item IDs and refuses the submit. It captures locals by reference and
    // runs on another thread, so aSent may be read only after bCalled is seen true; the flag is
    // therefore set after the last push_back.
    VRO::CSubmitState::SetHook([&](const VRO::CSubmitState::TSubmitCall& call) {
      for (int i = 0; i < call.aItems.GetCount(); ++i)
        aSent.push_back(call.aItems[i]);
      bCalled = true;
      return VRO::CSubmitState::HOOK_REFUSED;
    });
    pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(L"Only a");
    SendCommand(*pDlg, CMD_SUBMIT);
    EXPECT_TRUE(WaitFor([&] { return bCalled.load(); }));
    // The hook is taken out before the locals it refers to go away. The wait above is an EXPECT
    // for the same reason: an ASSERT would return from the lambda on a timeout with the hook still
    // installed.
    VRO::CSubmitState::SetHook(VRO::CSubmitState::THook());
    EXPECT_EQ(aSent, std::vector<unsigned int>{item.nID});
  });
}

// The Check Consistency tool of the Submit window of "Other": the wizard
// over the workspace's mapped folders for that changeset; Finish adds the
// new file into it, renews the workspace and the window lists it; Cancel
// adds nothing and renews nothing.
TEST(ChangesetRegroupGuiTest, CheckConsistencyFromTheWindowWorksForItsChangeset)
{
  const int CMD_CHECK_CONSISTENCY = 20134;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    ASSERT_TRUE(TwoChangesets(t));
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    // The window is opened for "Other" and not for the default changeset, so new.txt landing in
    // "Other" shows that the wizard used the window's changeset.
    CCurrentChangesetNodePtr node = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t, L"Other"));
    ASSERT_TRUE(static_cast<CCurrentChangesetNode*>(node)->OnTreeCmd(CMD_SUBMIT, CPerspectivePtr(pPsp)));
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != nullptr; }));
    CChangesetDlg* pDlg = ShownDlg(*pPsp);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 1; }));
    // Written after the window has listed its one row, so the second row expected at the end can
    // only come from the wizard's work.
    WriteFile(t.strFolderA + "/new.txt", "new\n");
    std::vector<std::string> aPaths;
    // Cancel goes first: once Finish has put new.txt into "Other", a cancelled run could no longer
    // show that it adds nothing.
    for (const char* pszEnd : {"btnCancel", "btnFinish"})
    {
      SCOPED_TRACE(pszEnd);
      CModalDriver tDriver;
      const bool bFinish = std::string(pszEnd) == "btnFinish";
      std::vector<CModalDriver::TStep> aSteps = {[&](wxDialog& d) {
        aPaths.clear();
        const VCM::CArray<VCM::CFilePath>& aWizardPaths = dynamic_cast<CConsistencyWizard&>(d).GetPaths();
        for (int i = 0; i < aWizardPaths.GetCount(); ++i)
          aPaths.push_back(VCM::CString(aWizardPaths[i].GeneratePath(L'/', false)).utf8_string());
      }};
      if (bFinish)
      {
        aSteps.push_back(CModalDriver::Press("btnNext"));
        // The wizard is disabled while it works, so the script holds here until it can take the
        // next press. The wait after Finish does the same.
        aSteps.push_back([](wxDialog& d) { EXPECT_TRUE(WaitFor([&] { return d.IsEnabled(); })); });
        aSteps.push_back(CModalDriver::Press("btnNext"));
        aSteps.push_back(CModalDriver::Press("btnFinish"));
        aSteps.push_back([](wxDialog& d) { EXPECT_TRUE(WaitFor([&] { return d.IsEnabled(); })); });
      }
      else
        aSteps.push_back(CModalDriver::Press("btnCancel"));
      tDriver.Script(aSteps);
      CNode& tRoot = *static_cast<CMappingFolderNode*>(t.pFactoryA->GetMappingNode());
      // Lets idle passes take any renewal still queued from the setup or the previous round.
      // Otherwise the check after the command could mistake an old request for one made by this
      // wizard.
      ASSERT_TRUE(IdleUntil([&] { return !IsQueuedForRenewal(tRoot); }));
      SendCommand(*pDlg, CMD_CHECK_CONSISTENCY);
      EXPECT_TRUE(tDriver.AllUsed());
      // Looked at before any idle pass takes the renewal.
      EXPECT_EQ(IsQueuedForRenewal(tRoot), bFinish) << "finished renews the workspace, cancelled does not";
      EXPECT_EQ(aPaths.size(), 1u) << "the workspace's one mapped folder";
      // After Cancel the file is unknown to the workspace, so ChangeOf gives a default record
      // whose IDText is not "Other", and the comparison yields the expected false.
      EXPECT_EQ(ChangeOf(t, L"new.txt").IDText == VCM::CString(L"Other"), bFinish);
    }
    EXPECT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 2; }))
      << "the window lists the added file";
  });
}

// The check lists: a selected but unchecked item is not returned, a
// checked unselected one is; an ID differing in letter case finds no tab;
// a workspace whose only changeset is left out gives no tabs.
TEST(ChangesetRegroupGuiTest, TheCheckListsAnswerOnlyWhatIsChecked)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
    wxFrame* pHost = new wxFrame(nullptr, wxID_ANY, L"host");
    const VCM::CString strDefault = LocalChange(t).pszID;
    {
      CChangesetsItemsCheckCtrl* pBook = new CChangesetsItemsCheckCtrl(pHost, t.pFactoryA, VCM::CString());
      ASSERT_EQ(pBook->GetPageCount(), 1u);
      CChangesetItemsCheckCtrl& tList = *pBook->GetCheckCtrl(0);
      ASSERT_EQ(tList.GetItemCount(), 2);
      // The nodes' own marks are noted before anything is checked in the list, so that the
      // comparison at the end of the block catches a check that leaks into the nodes.
      const bool bMark0 = tList.GetItemNode(0)->IsChecked();
      const bool bMark1 = tList.GetItemNode(1)->IsChecked();
      for (long i = 0; i < tList.GetItemCount(); ++i)
        if (tList.GetItemText(i) == L"a.txt")
          tList.SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      ASSERT_TRUE(Check(tList, "dir/b.txt"));
      VCM::CArray<unsigned int> aItems;
      // Despite the name, the answer follows the check boxes and not the selection: a.txt is
      // selected and left out, dir/b.txt is only checked and comes back as the single item.
      EXPECT_TRUE(pBook->GetSelectedChangeItems(strDefault, aItems));
      ASSERT_EQ(aItems.GetCount(), 1);
      VDB::TFileRecord b;
      VDB::TChangeItemRecord item;
      ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"dir/b.txt", b));
      ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindItem(b.FileID, item));
      EXPECT_EQ(aItems[0], item.nID);
      // Builds an ID that differs in letter case alone. "Abc" becomes "ABC"; an ID already in
      // capitals, such as "ABC", is lowered to "abc" instead. An ID without letters would stay
      // equal, which the assertion below stops.
      VCM::CString strOtherCase = strDefault;
      strOtherCase.MakeUpper();
      if (strOtherCase == strDefault)
        strOtherCase.MakeLower();
      ASSERT_NE(strOtherCase, strDefault);
      EXPECT_FALSE(pBook->GetSelectedChangeItems(strOtherCase, aItems));
      // The array still held one item from the call before, so a count of 0 shows that a failed
      // lookup also empties it.
      EXPECT_EQ(aItems.GetCount(), 0);
      EXPECT_FALSE(pBook->HasFlag(wxAUI_NB_CLOSE_ON_ACTIVE_TAB) || pBook->HasFlag(wxAUI_NB_CLOSE_ON_ALL_TABS) ||
                   pBook->HasFlag(wxAUI_NB_CLOSE_BUTTON) || pBook->HasFlag(wxAUI_NB_MIDDLE_CLICK_CLOSE))
        << "tabs cannot be closed";
      EXPECT_EQ(tList.GetItemNode(0)->IsChecked(), bMark0) << "the nodes' own marks untouched";
      EXPECT_EQ(tList.GetItemNode(1)->IsChecked(), bMark1);
    }
    {
      CChangesetsItemsCheckCtrl* pBook = new CChangesetsItemsCheckCtrl(pHost, t.pFactoryA, strDefault);
      EXPECT_EQ(pBook->GetPageCount(), 0u);
      VCM::CArray<VCM::CString> aIDs;
      // Put in beforehand to show that GetChangeIDs replaces the array's content rather than
      // adding to it. With no tabs it still succeeds with an empty array, whereas asking for the
      // items of a changeset without a tab fails.
      aIDs.Add(L"x");
      EXPECT_TRUE(pBook->GetChangeIDs(aIDs));
      EXPECT_EQ(aIDs.GetCount(), 0);
      VCM::CArray<unsigned int> aItems;
      EXPECT_FALSE(pBook->GetSelectedChangeItems(strDefault, aItems));
    }
    // The notebooks are children of this frame and go with it, which is why the test never deletes
    // them itself.
    pHost->Destroy();
  });
}

// Both dialogs keep x, y, w, h and maximized in their groups when they
// close, and the next one takes the size back.
TEST(ChangesetRegroupGuiTest, TheDialogsKeepTheirGeometry)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    for (const wchar_t* pszGroup : {L"ChangesetCreation", L"ChangesetAddItems"})
    {
      SCOPED_TRACE(VCM::CString(pszGroup).utf8_string());
      // The return type is spelled out because the two branches return pointers to different
      // classes, which a lambda cannot deduce to their common base.
      auto fnMake = [&]() -> CDialog* {
        if (VCM::CString(pszGroup) == L"ChangesetCreation")
          return new CChangesetCreationDlg(nullptr, t.pFactoryA);
        return new CChangesetAddItemsDlg(nullptr, t.pFactoryA, LocalChange(t).pszID);
      };
      {
        // The block destroys the first dialog before the configuration is read, so whatever it
        // writes while closing is in place. Cancel is enough to have the geometry kept.
        std::unique_ptr<CDialog> pDialog(fnMake());
        CModalDriver tDriver;
        tDriver.Script({[](wxDialog& d) { d.SetSize(wxSize(611, 433)); }, CModalDriver::Press("btnCancel")});
        EXPECT_EQ(pDialog->ShowModal(), wxID_CANCEL);
      }
      CDlgConfig config(pszGroup, 0, 0);
      for (const wchar_t* pszKey : {L"x", L"y", L"w", L"h", L"maximized"})
      {
        long nValue = -1;
        // Only the presence of each key is checked, since the position depends on the desktop the
        // test runs on.
        EXPECT_TRUE(config.Read(pszKey, &nValue)) << VCM::CString(pszKey).utf8_string();
      }
      long nWidth = 0;
      config.Read(L"w", &nWidth);
      std::unique_ptr<CDialog> pAgain(fnMake());
      // Compared with the stored width and not with 611, so a desktop that adjusts the requested
      // size does not fail the test. The second dialog is never shown, so the size has to be
      // restored while it is constructed.
      EXPECT_EQ(pAgain->GetSize().GetWidth(), nWidth);
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
