// The demo's guide.txt annotated from a workspace of demo_test in the full
// client: the file's context menu in the workspace's perspective opens the
// annotate window in the main frame, and every line's Change column names
// the changeset that last wrote it.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "VWXAnnotateView.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXWsPsp.h"
#include "WorkspaceSheetSteps.h"

#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>

namespace KOLVEX {
namespace TEST {
namespace {

const char DEMO_FLAGS[] = "demo:0x18A2";

VWX::CAnnotateView* FindAnnotateView(wxWindow* pWindow)
{
  if (auto* pView = dynamic_cast<VWX::CAnnotateView*>(pWindow))
    return pView;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (VWX::CAnnotateView* pView = FindAnnotateView(pChild))
      return pView;
  return nullptr;
}

// Opens the row's context menu as a right click does and, once the menu is
// up, chooses the item of that text; the menu is then closed. The item's
// ID, wxNOT_FOUND when the menu did not open or lacked it.
//
// The chosen command makes its server calls in a nested event loop, where the
// closing timer fires too: it waits until the command has returned, since
// the input simulator, made inside that loop, waits for an event loop that
// cannot run.
int ChooseFromContextMenu(VWX::CListView& list, long nRow, const wxString& strItem)
{
  // A point of the row as the list's own hit test finds it.
  wxPoint tInRows(30, -1);
  for (int y = 0; y < list.GetRowsWindow()->GetClientSize().y && tInRows.y < 0; ++y)
  {
    int nFlags = 0;
    if (list.HitTest(wxPoint(30, y), nFlags) == nRow)
      tInRows.y = y;
  }
  if (tInRows.y < 0)
    return wxNOT_FOUND;
  const wxPoint tAt = list.GetRowsWindow()->ClientToScreen(tInRows);
  int nChosen = wxNOT_FOUND;
  bool bOpen = false;
  bool bChoosing = false;
  int nTicks = 0;
  wxTimer tCloser;
  tCloser.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (bChoosing)
      return;
    if (bOpen || ++nTicks == 100)
    {
      tCloser.Stop();
      wxUIActionSimulator().Char(WXK_ESCAPE);
    }
  });
  auto fnOpen = [&](wxMenuEvent& event) {
    event.Skip();
    if (bOpen || event.GetMenu() == nullptr)
      return;
    bOpen = true;
    nChosen = event.GetMenu()->FindItem(strItem);
    if (nChosen != wxNOT_FOUND)
    {
      wxCommandEvent tChoice(wxEVT_MENU, nChosen);
      tChoice.SetEventObject(&MainFrame());
      bChoosing = true;
      MainFrame().ProcessEvent(tChoice);
      bChoosing = false;
    }
  };
  MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
  tCloser.Start(50);
  wxContextMenuEvent tMenu(wxEVT_CONTEXT_MENU, list.GetId(), tAt);
  tMenu.SetEventObject(&list);
  list.ProcessWindowEvent(tMenu);
  tCloser.Stop();
  MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
  return nChosen;
}

TEST(GuideAnnotateGuiTest, EachLineOfTheWorkspacesGuideShowsTheChangesetThatLastWroteIt)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const uint32_t nWorkspace = CreateThroughSheet(t, L"/demo/demo_test");
    ASSERT_NE(nWorkspace, 0u);
    VWX::CWsPsp* pPsp = nullptr;
    ASSERT_TRUE(IdleUntil([&] {
      pPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
      return pPsp != nullptr;
    }))
      << "the workspace's perspective opens";
    // The workspace's folder opened in the perspective, as a click on it in
    // the tree does once the pointer rests: its files in the list.
    VWX::CMappingFolderNode* pRoot = RootOf(t, nWorkspace);
    ASSERT_NE(pRoot, nullptr);
    pPsp->OpenWindow(VWX::CNodePtr(pRoot), VWX::WND_LAUNCH_CURRENT_TAB, 0);
    VWX::CListView* pList = nullptr;
    ASSERT_TRUE(IdleUntil([&] {
      pList = dynamic_cast<VWX::CListView*>(pPsp->GetDisplayIWnd());
      return pList != nullptr && pList->FindItem(-1, L"guide.txt") >= 0;
    }))
      << "the workspace's root lists guide.txt";
    const long nRow = pList->FindItem(-1, L"guide.txt");
    ASSERT_NE(ChooseFromContextMenu(*pList, nRow, L"Show Annotated History"), wxNOT_FOUND);
    VWX::CAnnotateView* pView = nullptr;
    ASSERT_TRUE(IdleUntil([&] {
      pView = FindAnnotateView(&MainFrame());
      return pView != nullptr && pView->GetItemCount() == 13;
    }))
      << "the annotate window with guide.txt's thirteen lines";
    // The changeset of each description, as the seed numbered them.
    const auto fnChangeset = [&t](const char* pszDescription) {
      const std::string strSql =
        std::string("SELECT id FROM changeset WHERE stream_id = 3 AND description = '") + pszDescription + "'";
      return t.tServer.Rows(strSql.c_str());
    };
    const std::vector<std::pair<const char*, const char*>> aExpected = {
      {"The guide to the demo", "Fix the title"},
      {"This file shows who last changed each line.", "Start the guide"},
      {"Streams hold the files of a project.", "Start the guide"},
      {"Each changeset records one change.", "Start the guide"},
      {"A workspace holds your own copy of a stream.", "Explain workspaces"},
      {"You edit the files of a workspace on disk.", "Reword the workspace lines"},
      {"Submitting sends your changes to the stream.", "Explain workspaces"},
      {"Ask the help for more.", "Start the guide"},
      {"The end of the guide.", "Start the guide"},
      {"Merging", "Add the merging section"},
      {"A merge brings changes from one stream to another.", "Add the merging section"},
      {"Conflicts are settled line by line.", "Add the merging section"},
      {"The merge view shows both sides and the result.", "Add the merging section"},
    };
    std::vector<std::string> aRows, aWanted;
    for (size_t n = 0; n < aExpected.size(); ++n)
    {
      const long nLine = static_cast<long>(n);
      aRows.push_back(pView->GetItemText(nLine, VWX::CAnnotateView::COL_TEXT).utf8_string() + " | " +
                      pView->GetItemText(nLine, VWX::CAnnotateView::COL_CHANGE).utf8_string());
      const std::string strID = fnChangeset(aExpected[n].second);
      ASSERT_FALSE(strID.empty()) << aExpected[n].second;
      aWanted.push_back(std::string(aExpected[n].first) + " | " + strID);
    }
    EXPECT_EQ(aRows, aWanted);
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
