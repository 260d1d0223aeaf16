// The "Issues" page of a changeset window opened from a stream's changeset
// in the main window, against the local server with the demo seed: the
// issue-history entries that name demo_dev's changeset "a.txt, revision 5"
// are written into the server's store by the test; the rows, their texts
// and what opening a row does.

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "IssueFormSteps.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgIssuesPg.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetNode.h"
#include "VWXFloatingFrame.h"
#include "VWXIssueNode.h"
#include "VWXNotebook.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"

#include <wx/bookctrl.h>
#include <wx/listctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO_DEV = 2;
// tools/run.sh's flags, issue tracking (0x2) among them.
const char RUN_FLAGS[] = "demo:0x298A2";
const char NO_ISSUES_FLAGS[] = "demo:0x298A0";
const int ID_OPEN = 20126;

VRO::TChange Submitted(TDemoRepos& t, const wchar_t* pszDescription)
{
  return SubmittedChangeset(t, DEMO_DEV, pszDescription);
}

void AddEntry(TDemoRepos& t, uint32_t nIssue, uint32_t nAction, uint32_t nUser, uint32_t nChange)
{
  t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
                 "VALUES (" +
                 std::to_string(nIssue) + ", " + std::to_string(nAction) + ", " + std::to_string(nUser) + ", " +
                 std::to_string(nChange) + ", '', '', 0)");
}

std::vector<std::string> PageTexts(wxBookCtrlBase& tBook)
{
  std::vector<std::string> aTexts;
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
    aTexts.push_back(tBook.GetPageText(i).utf8_string());
  return aTexts;
}

std::vector<CFloatingFrame*> FloatingFrames()
{
  std::vector<CFloatingFrame*> aFrames;
  for (wxWindowList::compatibility_iterator n = wxTopLevelWindows.GetFirst(); n; n = n->GetNext())
    if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(n->GetData()))
      if (!pFrame->IsBeingDeleted())
        aFrames.push_back(pFrame);
  return aFrames;
}

void SelectRow(wxListCtrl& tList, long nRow)
{
  for (long i = 0; i < tList.GetItemCount(); ++i)
    tList.SetItemState(i, i == nRow ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
}

// The issue node the newest floating frame shows after the step.
CNode* OpenedBy(const std::function<void()>& fnStep)
{
  const size_t nBefore = FloatingFrames().size();
  fnStep();
  wxTheApp->ProcessPendingEvents();
  std::vector<CFloatingFrame*> aFrames;
  if (!WaitFor([&] {
        aFrames = FloatingFrames();
        return aFrames.size() == nBefore + 1;
      }))
    return nullptr;
  CNode* pNode = nullptr;
  for (CFloatingFrame* pFrame : aFrames)
    if (CNode* pShown = static_cast<CNode*>(pFrame->GetDisplayNode()))
      pNode = pShown;
  return pNode;
}

void CloseFloatingFrames()
{
  for (CFloatingFrame* pFrame : FloatingFrames())
    pFrame->Destroy();
  wxTheApp->ProcessPendingEvents();
}

} // namespace

// Entries naming the changeset: one of bob's, one of a group, one of an
// unknown action and no end user, one of an issue that is gone. The page
// lists a row per entry of an issue that exists, issue by issue; the two
// rows of one issue open the same issue node in floating frames, by
// activation and by Open on the menu alike.
TEST(ChangesetIssuesPageGuiTest, TheEntriesNamingTheChangesetAreRowsThatOpenTheirIssues)
{
  RunOnDemoRepos(
    WithBob({"--repository", RUN_FLAGS}),
    [](TDemoRepos& t) {
      CStderrCapture tErrors;
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      const VRO::TChange change = Submitted(t, L"a.txt, revision 5");
      ASSERT_NE(change.nServerRefNo, 0u);
      const uint32_t nFirst = AddBug(t, L"First");
      const uint32_t nSecond = AddBug(t, L"Second");
      const uint32_t nGroup = AddGroup(t, "reviewers", {UserID(t, "bob")});
      AddEntry(t, nFirst, COMMENT_ACTION, UserID(t, "bob"), change.nServerRefNo);
      AddEntry(t, nSecond, 99, 0xFFFFFFFDu, change.nServerRefNo);
      AddEntry(t, nFirst, RESOLVE_ACTION, nGroup, change.nServerRefNo);
      AddEntry(t, 999, COMMENT_ACTION, UserID(t, "bob"), change.nServerRefNo);
      AddEntry(t, nSecond, COMMENT_ACTION, UserID(t, "bob"), change.nServerRefNo + 100);

      CChangesetDlg* pDlg = OpenFromHistoryRow(t, *tPsp.GetPerspective(), change);
      ASSERT_NE(pDlg, nullptr);
      EXPECT_EQ(PageTexts(*pDlg->GetTopPane()->GetNotebook()),
                (std::vector<std::string>{"General", "Description", "Issues", "Merged To"}));
      CChangesetDlgIssuesPg* pPage = pDlg->GetTopPane()->GetIssuesPg();
      ASSERT_NE(pPage, nullptr);
      wxListCtrl& tList = *pPage->GetIssueList();
      EXPECT_EQ(ListHeaders(tList), (std::vector<std::string>{"Issue Ref", "Action", "End User"}));
      const std::string strFirst = ReadIssue(t, nFirst).strRef.ToUTF8String();
      const std::string strSecond = ReadIssue(t, nSecond).strRef.ToUTF8String();
      EXPECT_EQ(ListColumn(tList, 0), (std::vector<std::string>{strFirst, strFirst, strSecond}));
      EXPECT_EQ(ListColumn(tList, 1), (std::vector<std::string>{"Comment", "Resolve", ""}));
      EXPECT_EQ(ListColumn(tList, 2), (std::vector<std::string>{"bob", "reviewers", "[None]"}));

      wxTheApp->ProcessPendingEvents();
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>()) << "while the page is made";
      SelectRow(tList, 0);
      CNode* pByActivation = OpenedBy([&] {
        wxListEvent tActivate(wxEVT_LIST_ITEM_ACTIVATED, tList.GetId());
        tActivate.SetEventObject(&tList);
        tActivate.m_itemIndex = 0;
        tList.GetEventHandler()->ProcessEvent(tActivate);
      });
      ASSERT_NE(pByActivation, nullptr);
      EXPECT_NE(dynamic_cast<CIssueNode*>(pByActivation), nullptr);
      SelectRow(tList, 1);
      CNode* pByMenu = OpenedBy([&] {
        wxUpdateUIEvent tUpdate(ID_OPEN);
        tUpdate.SetEventObject(pPage);
        pPage->GetEventHandler()->ProcessEvent(tUpdate);
        EXPECT_TRUE(tUpdate.GetSetEnabled() && tUpdate.GetEnabled());
        wxCommandEvent tOpen(wxEVT_MENU, ID_OPEN);
        tOpen.SetEventObject(pPage);
        pPage->GetEventHandler()->ProcessEvent(tOpen);
      });
      EXPECT_EQ(pByMenu, pByActivation) << "two rows of one issue, one issue node";
      CloseFloatingFrames();
      pDlg->PerspectiveClose();
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    "ann", "secret\n");
}

// Without entries, and in a repository that does not track issues, there
// is no page.
TEST(ChangesetIssuesPageGuiTest, NoEntriesOrNoIssueTrackingMeansNoPage)
{
  for (const char* pszFlags : {RUN_FLAGS, NO_ISSUES_FLAGS})
  {
    RunOnDemoRepos({"--repository", pszFlags}, [&](TDemoRepos& t) {
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      const VRO::TChange change = Submitted(t, L"a.txt, revision 5");
      if (pszFlags == NO_ISSUES_FLAGS)
      {
        t.tServer.Exec("INSERT INTO issue (id, repository_id, type_id, number, state_id, owner_id) VALUES (1, 1, 1, "
                       "1, 1, 4294967293)");
        AddEntry(t, 1, COMMENT_ACTION, UserID(t, "ann"), change.nServerRefNo);
      }
      CChangesetDlg* pDlg = OpenFromHistoryRow(t, *tPsp.GetPerspective(), change);
      ASSERT_NE(pDlg, nullptr);
      EXPECT_EQ(pDlg->GetTopPane()->GetIssuesPg(), nullptr) << pszFlags;
      EXPECT_EQ(PageTexts(*pDlg->GetTopPane()->GetNotebook()),
                (std::vector<std::string>{"General", "Description", "Merged To"}));
      pDlg->PerspectiveClose();
    });
  }
}

} // namespace TEST
} // namespace KOLVEX
