// The "Merged From" and "Merged To" pages of a changeset window opened from
// a stream's history row in the main window, against the local server with
// the demo seed: demo_release's changeset merged from demo_dev's "a.txt,
// revision 5", deeper merges whose links the test writes into the server's
// store, and what activating a row opens.

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "FloatingWindows.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "VDBChangeIntegrations.h"
#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgChangeIntegPg.h"
#include "VWXChangesetDlgData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssueNode.h"
#include "VWXNotebook.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// tools/run.sh's flags, issue tracking (0x2) among them.
const char RUN_FLAGS[] = "demo:0x298A2";

VRO::TChange Changeset(TDemoRepos& t, const wchar_t* pszStream, const wchar_t* pszDescription)
{
  return SubmittedChangeset(t, StreamNamed(t, pszStream).nID, pszDescription);
}

std::vector<std::string> PageTexts(wxBookCtrlBase& tBook)
{
  std::vector<std::string> aTexts;
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
    aTexts.push_back(tBook.GetPageText(i).utf8_string());
  return aTexts;
}

// The page of that caption; null when the window has none.
CChangesetDlgChangeIntegPg* Page(CChangesetDlg& tDlg, const char* pszCaption)
{
  wxBookCtrlBase& tBook = *tDlg.GetTopPane()->GetNotebook();
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
    if (tBook.GetPageText(i).utf8_string() == pszCaption)
      return dynamic_cast<CChangesetDlgChangeIntegPg*>(tBook.GetPage(i));
  return nullptr;
}

// The rows below the item, two spaces deeper per level, a collapsed
// parent's rows marked "+".
void AddRows(wxTreeCtrl& tTree, const wxTreeItemId& item, const std::string& strIndent, std::vector<std::string>& aRows)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
  {
    aRows.push_back(strIndent + (tTree.ItemHasChildren(child) && !tTree.IsExpanded(child) ? "+" : "") +
                    tTree.GetItemText(child).utf8_string());
    AddRows(tTree, child, strIndent + "  ", aRows);
  }
}

// The root's text (with "+" when collapsed), then every row below it.
std::vector<std::string> TreeRows(wxTreeCtrl& tTree)
{
  const wxTreeItemId root = tTree.GetRootItem();
  std::vector<std::string> aRows{(tTree.IsExpanded(root) ? "" : "+") + tTree.GetItemText(root).utf8_string()};
  AddRows(tTree, root, "  ", aRows);
  return aRows;
}

wxTreeItemId FirstRow(wxTreeCtrl& tTree)
{
  wxTreeItemIdValue cookie;
  return tTree.GetFirstChild(tTree.GetRootItem(), cookie);
}

// Activates the row as a double click does; the floating frames opened by
// it, waited for.
size_t Activate(wxTreeCtrl& tTree, const wxTreeItemId& item)
{
  const size_t nBefore = FloatingWindowsOf<wxWindow>().size();
  wxTreeEvent tActivate(wxEVT_TREE_ITEM_ACTIVATED, &tTree, item);
  tTree.GetEventHandler()->ProcessEvent(tActivate);
  wxTheApp->ProcessPendingEvents();
  WaitFor([&] { return FloatingWindowsOf<wxWindow>().size() != nBefore; }, std::chrono::milliseconds(2000));
  size_t nFrames = 0;
  for (wxWindow* pTop : wxTopLevelWindows)
    if (dynamic_cast<CFloatingFrame*>(pTop) != nullptr && !pTop->IsBeingDeleted())
      ++nFrames;
  return nFrames;
}

// Closed and gone, so that a later count sees only what opens after.
void CloseFloatingFrames()
{
  const auto fnAny = [] {
    for (wxWindow* pTop : wxTopLevelWindows)
      if (dynamic_cast<CFloatingFrame*>(pTop) != nullptr)
        return true;
    return false;
  };
  for (wxWindow* pTop : wxTopLevelWindows)
    if (dynamic_cast<CFloatingFrame*>(pTop) != nullptr)
      pTop->Destroy();
  wxTheApp->ProcessPendingEvents();
  EXPECT_TRUE(WaitFor([&] { return !fnAny(); }));
}

std::string Label(const VRO::TChange& change, const char* pszStream, const char* pszWhole)
{
  return change.pszID.ToUTF8String() + " (" + pszStream + ") (" + pszWhole + ")";
}

} // namespace

// demo_release's changeset took demo_dev's "a.txt, revision 5" whole: its
// window has a "Merged From" page naming it, whose row opens that
// changeset's own window in a floating frame and whose root opens nothing;
// 5's window has a "Merged To" page naming the release's changeset.
TEST(ChangesetIntegrationPagesGuiTest, TheReleasesChangesetShowsWhereItCameFromAndFiveWhereItWent)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const VRO::TChange release = Changeset(t, L"demo_release", L"Merged from demo_dev");
    const VRO::TChange five = Changeset(t, L"demo_dev", L"a.txt, revision 5");
    ASSERT_FALSE(release.pszID.IsEmpty());
    ASSERT_FALSE(five.pszID.IsEmpty());

    CChangesetDlg* pDlg = OpenFromHistoryRow(t, *tPsp.GetPerspective(), release);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(PageTexts(*pDlg->GetTopPane()->GetNotebook()),
              (std::vector<std::string>{"General", "Description", "Merged From"}))
      << "nothing took the release's changeset in";
    CChangesetDlgChangeIntegPg* pFrom = Page(*pDlg, "Merged From");
    ASSERT_NE(pFrom, nullptr);
    wxTreeCtrl& tTree = *pFrom->GetTree();
    EXPECT_EQ(TreeRows(tTree), (std::vector<std::string>{"Changesets", "  " + Label(five, "/demo/demo_dev", "full")}));
    EXPECT_EQ(Activate(tTree, tTree.GetRootItem()), 0u) << "the root opens nothing";
    EXPECT_EQ(Activate(tTree, FirstRow(tTree)), 1u);
    std::vector<CChangesetDlg*> aOpened;
    ASSERT_TRUE(WaitFor([&] {
      aOpened = FloatingWindowsOf<CChangesetDlg>();
      return aOpened.size() == 1 && aOpened[0]->IsShownOnScreen();
    }));
    EXPECT_EQ(aOpened[0]->GetTitle().utf8_string(), "View changeset '" + five.pszID.ToUTF8String() + "'");
    EXPECT_EQ(aOpened[0]->GetData()->GetChange().nID, five.nID);
    CChangesetDlgChangeIntegPg* pTo = Page(*aOpened[0], "Merged To");
    ASSERT_NE(pTo, nullptr) << "the changeset it opened shows where it went";
    EXPECT_EQ(TreeRows(*pTo->GetTree()),
              (std::vector<std::string>{"Changesets", "  " + Label(release, "/demo/demo_release", "full")}));
    EXPECT_EQ(Page(*aOpened[0], "Merged From"), nullptr) << "no merge made 5";
    CloseFloatingFrames();
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// demo_test's changeset took two of demo_dev's: "The first files" in part,
// then "a.txt, revision 4" whole, which had itself taken "a.txt, revision
// 3". The newer stands first, the third below the second; seen from the
// third, where it went and where that went.
TEST(ChangesetIntegrationPagesGuiTest, DeeperMergesReadNewestFirstBelowWhatTheyCameThrough)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const VRO::TChange first = Changeset(t, L"demo_dev", L"The first files");
    const VRO::TChange three = Changeset(t, L"demo_dev", L"a.txt, revision 3");
    const VRO::TChange four = Changeset(t, L"demo_dev", L"a.txt, revision 4");
    const VRO::TChange test = Changeset(t, L"demo_test", L"The test file");
    // The seed's own merge of "The first files" into demo.
    const VRO::TChange merged = Changeset(t, L"demo", L"Merged change 1 from '/demo/demo_dev'");
    ASSERT_TRUE(first.nID != 0 && three.nID != 0 && four.nID != 0 && test.nID != 0 && merged.nID != 0);
    const auto link = [&](const VRO::TChange& made, const VRO::TChange& taken, int nItems) {
      t.tServer.Exec("INSERT INTO integration (dest_changeset, source_changeset, items) VALUES (" +
                     std::to_string(made.nID) + ", " + std::to_string(taken.nID) + ", " + std::to_string(nItems) +
                     ")");
    };
    link(test, first, 2);
    link(test, four, 1);
    link(four, three, 1);
    struct TCase
    {
      const wchar_t* pszStream;
      const wchar_t* pszDescription;
      const char* pszPage;
      std::vector<std::string> aRows;
    };
    const std::vector<TCase> aCases = {
      {L"demo_test", L"The test file", "Merged From",
       {"Changesets", "  " + Label(four, "/demo/demo_dev", "full"), "    " + Label(three, "/demo/demo_dev", "full"),
        "  " + Label(first, "/demo/demo_dev", "partial")}},
      {L"demo_dev", L"a.txt, revision 3", "Merged To",
       {"Changesets", "  " + Label(four, "/demo/demo_dev", "full"),
        "    " + Label(test, "/demo/demo_test", "full")}},
      {L"demo_dev", L"The first files", "Merged To",
       {"Changesets", "  " + Label(merged, "/demo", "full"), "  " + Label(test, "/demo/demo_test", "partial")}}};
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszPage);
      CChangesetDlg* pDlg =
        OpenFromHistoryRow(t, *tPsp.GetPerspective(), Changeset(t, tCase.pszStream, tCase.pszDescription));
      ASSERT_NE(pDlg, nullptr);
      CChangesetDlgChangeIntegPg* pPage = Page(*pDlg, tCase.pszPage);
      ASSERT_NE(pPage, nullptr);
      EXPECT_EQ(TreeRows(*pPage->GetTree()), tCase.aRows);
      // Gone before the next opens, so that the notebook's window is the next one.
      wxWeakRef<CChangesetDlg> closed(pDlg);
      pDlg->PerspectiveClose();
      ASSERT_TRUE(WaitFor([&] { return closed.get() == nullptr; }));
    }
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// A page over a set the test makes: an issue's row stands above the
// changesets of its parent and opens the issue in a floating frame; a set
// whose links loop ends the branch where the loop closes; offline, a row
// opens nothing.
TEST(ChangesetIntegrationPagesGuiTest, IssueRowsStandFirstAndOpenTheIssueAndALoopEnds)
{
  RunOnDemoRepos({"--repository", RUN_FLAGS}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    const uint32_t nBug = AddBug(t, L"Merged along");
    ASSERT_NE(nBug, 0u);
    const VRO::TChange five = Changeset(t, L"demo_dev", L"a.txt, revision 5");
    VDB::CChangeIntegrations set;
    VDB::TChangeInteg change;
    change.nID = five.nID;
    change.strName = five.pszID;
    change.nStreamID = five.nStreamID;
    change.bFull = true;
    set.Add(change);
    VDB::TChangeInteg back = change;
    back.nID = 99;
    back.strName = L"99";
    back.nParentID = five.nID;
    set.Add(back);
    VDB::TChangeInteg loop = change;
    loop.nParentID = 99;
    set.Add(loop);
    VDB::TIssueInteg issue;
    issue.nID = nBug;
    issue.strName = L"Merged along";
    set.Add(issue);

    wxFrame* pHost =
      new wxFrame(wxGetApp().GetFrame(), wxID_ANY, L"integrations", wxDefaultPosition, wxSize(400, 300));
    CChangesetDlgChangeIntegPg* pPage = new CChangesetDlgChangeIntegPg(pHost, t.pFactory, set);
    pHost->Show();
    wxTreeCtrl& tTree = *pPage->GetTree();
    EXPECT_EQ(TreeRows(tTree),
              (std::vector<std::string>{"Changesets", "  Merged along (partial)", "  " + Label(five, "/demo/demo_dev", "full"),
                                        "    99 (/demo/demo_dev) (full)"}))
      << "5 below 99 would close the loop";
    EXPECT_EQ(Activate(tTree, FirstRow(tTree)), 1u);
    std::vector<CFloatingFrame*> aFrames;
    for (wxWindow* pTop : wxTopLevelWindows)
      if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(pTop))
        aFrames.push_back(pFrame);
    ASSERT_EQ(aFrames.size(), 1u);
    EXPECT_NE(dynamic_cast<CIssueNode*>(static_cast<CNode*>(aFrames[0]->GetDisplayNode())), nullptr);
    CloseFloatingFrames();

    t.pServer->GetConnection()->GoOffline();
    wxTreeItemIdValue cookie;
    tTree.GetFirstChild(tTree.GetRootItem(), cookie);
    EXPECT_EQ(Activate(tTree, tTree.GetNextChild(tTree.GetRootItem(), cookie)), 0u) << "offline";
    pHost->Destroy();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace TEST
} // namespace KOLVEX
