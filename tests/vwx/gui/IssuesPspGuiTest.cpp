// The Issues perspective as the user reaches it from the main window: the
// perspectives toolbar's Issues tool, its tree with My Issues selected and
// listing the user's issues, the New button, a row opened by a double
// click, and Make Inactive on a row active in a workspace.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "IssueFormSteps.h"
#include "IssuesPspSteps.h"
#include "ToolbarClick.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROGroupEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROUserEnum.h"
#include "VROUserIssueEnum.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXMyIssueNode.h"
#include "VWXMyIssuesNode.h"
#include "VWXNotebook.h"
#include "VWXOfflineView.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"
#include "VWXTreeView.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <chrono>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

void Settle()
{
  WaitFor([] { return false; }, std::chrono::milliseconds(400));
}

std::string Text(CNodePtr node)
{
  return node ? wxString(node->GetTreeTxt().wc_str()).utf8_string() : std::string();
}

// The toolbar's tools in order: a tool's short help, "|" for a separator.
std::vector<std::string> Tools(wxToolBar* pTools)
{
  std::vector<std::string> aTools;
  for (size_t i = 0; i < pTools->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pTools->GetToolByPos(static_cast<int>(i));
    const wxString strText = pTool->GetLabel().empty() ? pTool->GetShortHelp() : pTool->GetLabel();
    aTools.push_back(pTool->IsSeparator() ? "|" : strText.utf8_string());
  }
  return aTools;
}

std::string SelectedTabText(CIssuesPsp* pPsp)
{
  CNotebook* pBook = pPsp->GetNotebook();
  const int nPage = pBook->GetSelection();
  return nPage >= 0 ? pBook->GetPageText(static_cast<size_t>(nPage)).utf8_string() : std::string();
}

// The titles of the issue windows open.
std::string IssueWindowTitle()
{
  std::string strTitles;
  for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
    strTitles += (strTitles.empty() ? "" : ", ") + pSheet->GetTitle().utf8_string();
  return strTitles;
}

const std::vector<std::string> TWO_OF_A = {"--add-user", "B", "--seed-issues", "demo:2:A"};

// The Issues tool pressed and its perspective once My Issues' list shows
// A's two seeded issues; null before.
CIssuesPsp* IssuesListingTwo(TDemoRepos& t)
{
  CIssuesPsp* pPsp = PressIssuesTool(t);
  if (pPsp == nullptr || !WaitFor([&] { return ShownList(pPsp) != nullptr && ShownList(pPsp)->GetItemCount() == 2; }))
    return nullptr;
  return pPsp;
}

// The items a node's menu adds after the fixed ones: label and id, "|"
// for a separator, "(off)" after a disabled item.
std::string MenuItems(CNode* pNode, wxWindow* pOwner)
{
  CCommonMenu menu(pOwner, false, false, false);
  const size_t nFixed = menu.GetMenuItemCount();
  pNode->PopulateTreeMenu(menu);
  std::string strItems;
  for (size_t i = nFixed; i < menu.GetMenuItemCount(); ++i)
  {
    const wxMenuItem* pItem = menu.FindItemByPosition(i);
    strItems += pItem->IsSeparator() ? std::string("|")
                                     : pItem->GetItemLabel().utf8_string() + " " + std::to_string(pItem->GetId());
    if (!pItem->IsSeparator() && !pNode->OnTreeUpdateUI(static_cast<unsigned int>(pItem->GetId())))
      strItems += " (off)";
    strItems += pItem->IsCheck() ? " (check)" : "";
    strItems += ", ";
  }
  return strItems;
}

// What the user sees on opening the perspective: the tree's top level, My
// Issues selected with its list, status text and toolbar; the tool pressed
// again selects the same perspective.
TEST(IssuesPspGuiTest, TheIssuesToolShowsTheUsersIssuesAndItsNewButton)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      EXPECT_EQ(pPsp->GetPspName().utf8_string(), "Issues");
      EXPECT_EQ(pPsp->GetType(), PSP_ISSUES);
      CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
      EXPECT_TRUE(pTree->HasFlag(wxTR_HIDE_ROOT));
      ASSERT_TRUE(WaitFor([&] { return ShownList(pPsp) != nullptr && ShownList(pPsp)->GetItemCount() == 2; }));
      const std::vector<std::string> aTop = TopLevel(pTree);
      ASSERT_GE(aTop.size(), 2u);
      EXPECT_EQ(std::vector<std::string>(aTop.end() - 2, aTop.end()),
                (std::vector<std::string>{"My Issues (2)*", "Issue Views"}));
      EXPECT_EQ(Text(pTree->GetSelectedNode()), "My Issues (2)");
      CListView* pList = ShownList(pPsp);
      EXPECT_EQ(Headers(pList), "Reference|Description|State|Owner|Active Workspace");
      EXPECT_EQ(Rows(pList), "BUG-1|Seeded issue 1|Open|A|\nBUG-2|Seeded issue 2|Open|A|\n");
      Settle();
      EXPECT_EQ(MainFrame().GetDiffStatusBar()->GetStatusText(CDiffStatusbar::FIELD_TEXT).utf8_string(), "2 Bug");
      // The filter bar follows, behind a separator of its own.
      EXPECT_EQ(Tools(pPsp->GetFilterTB()), (std::vector<std::string>{"Back (Alt+Left)", "Forward (Alt+Right)",
                                                                      "Up (Alt+Up)", "|", "New Bug", "|", ""}));
      EXPECT_NE(pPsp->GetFilterTB()->FindById(static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD)), nullptr);

      EXPECT_EQ(PressIssuesTool(t), pPsp) << "the same perspective, no second one";
    },
    "A", "secret\n");
}

// A double click on a row opens its issue: the owner amends it. The New
// button opens an empty issue of its type.
TEST(IssuesPspGuiTest, ARowOpensItsIssueAndNewOpensAnEmptyOne)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      ASSERT_TRUE(DoubleClickRow(ShownList(pPsp), L"BUG-1"));
      EXPECT_TRUE(WaitFor([&] { return IssueWindowTitle() == "Amend 'BUG-1'"; })) << IssueWindowTitle();
      EXPECT_EQ(SelectedTabText(pPsp), "BUG-1");

      ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD)));
      EXPECT_TRUE(WaitFor([&] { return SelectedTabText(pPsp) == "New Bug"; })) << SelectedTabText(pPsp);
      EXPECT_TRUE(WaitFor([&] { return IssueWindowTitle().find("New Bug") != std::string::npos; }))
        << IssueWindowTitle();
      // Saved, the new Bug is among the user's issues at once.
      CUserIssueXRCPropSheet* pNew = nullptr;
      for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
        if (pSheet->GetTitle() == L"New Bug")
          pNew = pSheet;
      ASSERT_NE(pNew, nullptr);
      FormCtrl<wxTextCtrl>(pNew->GetPanel(), L"Summary")->SetValue(L"Made from My Issues");
      PressIssueOK(pNew);
      CNodePtr mine(t.pFactory->GetMyIssuesNode());
      EXPECT_TRUE(WaitFor([&] { return Text(mine) == "My Issues (3)"; })) << Text(mine);
      EXPECT_EQ(static_cast<CNode*>(mine)->GetChildCount(), 3);
      CloseIssueWindows();
    },
    "A", "secret\n");
}

std::vector<const CNode*>& DeletedIssueNodes()
{
  static std::vector<const CNode*> s_aDeleted;
  return s_aDeleted;
}

void RecordIssueNodeDeletion(const CNode* pNode)
{
  if (pNode->GetType() == NODE_TYPE_ISSUE)
    DeletedIssueNodes().push_back(pNode);
}

// The window New opens, once it is the one shown.
CUserIssueXRCPropSheet* PressNewBug(CIssuesPsp* pPsp, CUserIssueXRCPropSheet* pShownBefore)
{
  CUserIssueXRCPropSheet* pShown = nullptr;
  if (!ClickTool(pPsp->GetFilterTB(), static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD)) || !WaitFor([&] {
        pShown = dynamic_cast<CUserIssueXRCPropSheet*>(pPsp->GetDisplayIWnd());
        return pShown != nullptr && pShown != pShownBefore;
      }))
    return nullptr;
  return pShown;
}

// Each New makes a node for its window alone; the node goes at the idle
// pass after its window: replaced by the next New, closed after a save, or
// cancelled.
TEST(IssuesPspGuiTest, ANewIssuesNodeGoesWithItsWindow)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      DeletedIssueNodes().clear();
      CNode::SetDestructionObserver(&RecordIssueNodeDeletion);
      CUserIssueXRCPropSheet* pFirst = PressNewBug(pPsp, nullptr);
      ASSERT_NE(pFirst, nullptr);
      const CNode* pFirstNode = pFirst->GetNode();
      ASSERT_NE(pFirstNode, nullptr);
      EXPECT_TRUE(DeletedIssueNodes().empty());

      CUserIssueXRCPropSheet* pSecond = PressNewBug(pPsp, pFirst);
      ASSERT_NE(pSecond, nullptr);
      const CNode* pSecondNode = pSecond->GetNode();
      ASSERT_NE(pFirstNode, pSecondNode) << "each New has a node of its own";
      IdleUntil([] { return !DeletedIssueNodes().empty(); });
      EXPECT_EQ(DeletedIssueNodes(), std::vector<const CNode*>{pFirstNode}) << "the replaced window's node";

      FormCtrl<wxTextCtrl>(pSecond->GetPanel(), L"Summary")->SetValue(L"Saved from a new window");
      PressIssueOK(pSecond);
      IdleUntil([] { return DeletedIssueNodes().size() == 2; });
      EXPECT_EQ(DeletedIssueNodes(), (std::vector<const CNode*>{pFirstNode, pSecondNode})) << "closed after its save";
      CNodePtr mine(t.pFactory->GetMyIssuesNode());
      EXPECT_TRUE(WaitFor([&] { return Text(mine) == "My Issues (3)"; })) << Text(mine);
      EXPECT_EQ(static_cast<CNode*>(mine)->GetChildCount(), 3) << "the saved issue's row stays";

      CUserIssueXRCPropSheet* pThird = PressNewBug(pPsp, nullptr);
      ASSERT_NE(pThird, nullptr);
      const CNode* pThirdNode = pThird->GetNode();
      wxCommandEvent cancel(wxEVT_BUTTON, XRCID("btnCancel"));
      pThird->GetEventHandler()->ProcessEvent(cancel);
      IdleUntil([] { return DeletedIssueNodes().size() == 3; });
      CNode::SetDestructionObserver(nullptr);
      ASSERT_EQ(DeletedIssueNodes().size(), 3u);
      EXPECT_EQ(DeletedIssueNodes().back(), pThirdNode) << "cancelled";
      EXPECT_TRUE(IssueWindows().empty());
    },
    "A", "secret\n");
}

// The tree item's own click, as the mouse gives it.
void ClickItem(CTreeView* pTree, CNodePtr node)
{
  const wxTreeItemId item = pTree->FindItem(static_cast<CNode*>(node));
  wxRect tRect;
  ASSERT_TRUE(item.IsOk() && pTree->GetBoundingRect(item, tRect, true));
  wxUIActionSimulator& tInput = Input();
  tInput.MouseMove(pTree->ClientToScreen(wxPoint(tRect.x + 4, tRect.y + tRect.height / 2)));
  Settle();
  tInput.MouseClick();
}

// A new issue's form replaces My Issues' list in its tab. Once its OK has
// closed that tab, the notebook shows the tree's selection again, with the
// new row, and a click on the still-selected My Issues keeps it.
TEST(IssuesPspGuiTest, AfterANewIssuesOKTheSelectedNodesListIsShownAgain)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      CNodePtr mine(t.pFactory->GetMyIssuesNode());
      CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
      CUserIssueXRCPropSheet* pNew = PressNewBug(pPsp, nullptr);
      ASSERT_NE(pNew, nullptr);
      FormCtrl<wxTextCtrl>(pNew->GetPanel(), L"Summary")->SetValue(L"Shown again");
      PressIssueOK(pNew);
      ASSERT_TRUE(WaitFor([&] { return Text(mine) == "My Issues (3)"; })) << Text(mine);
      EXPECT_EQ(pTree->GetSelectedNode(), mine);
      CNotebook* pBook = pPsp->GetNotebook();
      EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp) != nullptr && ShownList(pPsp)->GetItemCount() == 3; }))
        << "tabs: " << pBook->GetPageCount();
      EXPECT_EQ(pBook->GetPageCount(), 1u);
      EXPECT_EQ(SelectedTabText(pPsp), "My Issues (3)");

      // A click on the selected item keeps showing it.
      ClickItem(pTree, mine);
      Settle();
      EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp) != nullptr && ShownList(pPsp)->GetItemCount() == 3; }))
        << "tabs: " << pBook->GetPageCount();
    },
    "A", "secret\n");
}

// New given at once after a click on My Issues, before the click's list has
// opened, comes after that list: making the form waits on the server for
// longer than the click's rest, and the list opening meanwhile would
// replace the form it is still making. The form opens in the tab and stays,
// whether New comes from the tree or from the perspective's tool.
TEST(IssuesPspGuiTest, ANewGivenRightAfterASelectionComesAfterItsListAndStays)
{
  std::vector<std::string> aArgs = TWO_OF_A;
  aArgs.insert(aArgs.end(), {"--delay-answer", "36:10:600"});
  for (const bool bTool : {false, true})
  {
    RunOnDemoRepos(
      aArgs,
      [bTool](TDemoRepos& t) {
        CIssuesPsp* pPsp = IssuesListingTwo(t);
        ASSERT_NE(pPsp, nullptr);
        CTreeView* pTree = pPsp->GetCtrler()->GetTreeView();
        CNodePtr mine(t.pFactory->GetMyIssuesNode());
        CNodePtr views(t.pFactory->GetIssueViewsNode());
        ClickItem(pTree, views);
        ASSERT_TRUE(WaitFor([&] { return pTree->GetSelectedNode() == views && SelectedTabText(pPsp) == "Issue Views"; }))
          << SelectedTabText(pPsp);

        pTree->SelectNode(mine);
        const int nNew = static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD);
        if (bTool)
        {
          // The tool is enabled by the update pass after the selection, as
          // a user would find it; the node's list is still on its way.
          ASSERT_TRUE(WaitFor([&] {
            wxToolBar* pTools = pPsp->GetFilterTB();
            return pTools != nullptr && pTools->FindById(nNew) != nullptr && pTools->GetToolEnabled(nNew);
          }));
          ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), nNew));
        }
        else
        {
          wxCommandEvent tNew(wxEVT_MENU, nNew);
          tNew.SetEventObject(pTree);
          pTree->ProcessWindowEvent(tNew);
        }
        CUserIssueXRCPropSheet* pNew = nullptr;
        ASSERT_TRUE(WaitFor([&] {
          pNew = dynamic_cast<CUserIssueXRCPropSheet*>(pPsp->GetDisplayIWnd());
          return pNew != nullptr;
        })) << (bTool ? "tool" : "tree");
        WaitFor([] { return false; }, std::chrono::milliseconds(500));
        EXPECT_EQ(dynamic_cast<CUserIssueXRCPropSheet*>(pPsp->GetDisplayIWnd()), pNew) << (bTool ? "tool" : "tree");
        EXPECT_EQ(SelectedTabText(pPsp), "New Bug") << (bTool ? "tool" : "tree");
        EXPECT_EQ(pPsp->GetNotebook()->GetPageCount(), 1u) << (bTool ? "tool" : "tree");
      },
      "A", "secret\n");
  }
}

// The save waits for the server and the wait turns the event loop: a
// window closed meanwhile (by another tab replacing it, say) finishes its
// save and goes afterwards; a second OK during the wait saves nothing more.
TEST(IssuesPspGuiTest, AWindowClosedWhileItSavesGoesOnceTheIssueIsSaved)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      CUserIssueXRCPropSheet* pNew = PressNewBug(pPsp, nullptr);
      ASSERT_NE(pNew, nullptr);
      FormCtrl<wxTextCtrl>(pNew->GetPanel(), L"Summary")->SetValue(L"Closed while saving");
      bool bClosedWhileSaving = false;
      pNew->CallAfter([&bClosedWhileSaving, pNew] {
        bClosedWhileSaving = pNew->IsSaving();
        wxCommandEvent again(wxEVT_BUTTON, XRCID("btnOK"));
        pNew->GetEventHandler()->ProcessEvent(again);
        pNew->GetOwnerPerspective()->CloseWindow(pNew);
      });
      PressIssueOK(pNew);
      EXPECT_TRUE(bClosedWhileSaving) << "the close came during the save's wait";
      IdleUntil([] { return IssueWindows().empty(); });
      EXPECT_TRUE(IssueWindows().empty());
      EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM issue"), "3") << "saved once";
      CNodePtr mine(t.pFactory->GetMyIssuesNode());
      EXPECT_TRUE(WaitFor([&] { return Text(mine) == "My Issues (3)"; })) << Text(mine);
    },
    "A", "secret\n");
}

// Another user views A's issue.
TEST(IssuesPspGuiTest, AnotherUsersRowOpensForViewing)
{
  RunOnDemoRepos(
    {"--add-user", "A", "--seed-issues", "demo:1:A"},
    [](TDemoRepos& t) {
      VRO::TIssue issue = ReadIssue(t, 1);
      ASSERT_EQ(issue.strRef.ToUTF8String(), "BUG-1");
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      ASSERT_TRUE(WaitFor([&] { return ShownList(pPsp) != nullptr; }));
      EXPECT_EQ(ShownList(pPsp)->GetItemCount(), 0) << "BUG-1 is A's";
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());
      EXPECT_EQ(Text(CNodePtr(pMine)), "My Issues");
      EXPECT_FALSE(pMine->IsBold());
      EXPECT_EQ(wxString(pMine->GetStatusText().wc_str()).utf8_string(), "0 Items");
      // A row of A's issue, as the active issue list would hand it over.
      VRO::TUserIssue record;
      record.nTypeId = issue.nTypeId;
      record.nId = issue.nId;
      record.strRef = issue.strRef;
      CMyIssueNode* pRow = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(record));
      ASSERT_NE(pRow, nullptr);
      pPsp->OpenWindow(CNodePtr(pRow), WND_LAUNCH_DEFAULT, 0);
      EXPECT_TRUE(WaitFor([&] { return IssueWindowTitle() == "View 'BUG-1'"; })) << IssueWindowTitle();
      CloseIssueWindows();
      // Its tab closed, the notebook shows the tree's selection again.
      EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp) != nullptr; }));
      // The server gone, the row's window in its new tab is the offline view.
      t.pServer->GetConnection()->GoOffline();
      pPsp->OpenWindow(CNodePtr(pRow), WND_LAUNCH_NEW_TAB, 0);
      CNotebook* pBook = pPsp->GetNotebook();
      EXPECT_TRUE(WaitFor(
        [&] { return pBook->GetPageCount() == 2 && dynamic_cast<COfflineView*>(pBook->GetPage(1)) != nullptr; }))
        << pBook->GetPageCount();
      EXPECT_TRUE(IssueWindows().empty());
    },
    "B", "secret\n");
}

// Make Inactive on a row active in a workspace: enabled, then the
// workspace's cell empties and the command greys; a row in no workspace
// has it greyed from the start.
TEST(IssuesPspGuiTest, MakeInactiveEmptiesTheActiveWorkspace)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      VCM::CArray<unsigned int> aActive(1);
      aActive.Add(1);
      ASSERT_EQ(t.pView->GetUserIssueEnum()->Activate(aActive, 77), 0);
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());
      pMine->Refresh(0, true, false);
      pMine->SetDirty(false);
      CListView* pList = ShownList(pPsp);
      EXPECT_TRUE(
        WaitFor([&] { return Rows(pList).find("BUG-1|Seeded issue 1|Open|A|[Unknown]\n") != std::string::npos; }))
        << Rows(pList);
      VRO::TUserIssue first, second;
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(1, first));
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(2, second));
      CMyIssueNode* pActive = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(first));
      CMyIssueNode* pIdle = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(second));
      EXPECT_TRUE(pActive->OnTreeUpdateUI(CMyIssueNode::N_CMD_MAKE_INACTIVE));
      EXPECT_FALSE(pIdle->OnTreeUpdateUI(CMyIssueNode::N_CMD_MAKE_INACTIVE));
      EXPECT_TRUE(pActive->OnTreeCmd(CMyIssueNode::N_CMD_MAKE_INACTIVE, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(WaitFor([&] { return Rows(pList).find("BUG-1|Seeded issue 1|Open|A|\n") != std::string::npos; }))
        << Rows(pList);
      EXPECT_FALSE(pActive->OnTreeUpdateUI(CMyIssueNode::N_CMD_MAKE_INACTIVE));
      VRO::TUserIssue stored;
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(1, stored));
      EXPECT_EQ(stored.nMappingId, 0u) << "the local table holds it";
    },
    "A", "secret\n");
}

// My Issues' menu, then Show Group Issues: ticked, the issue of A's group
// is listed and the choice stored; unticked, it goes again.
TEST(IssuesPspGuiTest, ShowGroupIssuesListsTheIssuesOfTheUsersGroups)
{
  RunOnDemoRepos(
    {"--add-user", "B", "--seed-issues", "demo:3:A"},
    [](TDemoRepos& t) {
      VRM::CConnection* pConnection = t.pServer->GetConnection()->GetConnectionOnline().GetObject();
      ASSERT_NE(pConnection, nullptr);
      VRO::TGroup group;
      group.strName = L"G";
      group.aMemberIDs.Add(pConnection->GetUserID());
      ASSERT_EQ(pConnection->GetGroupEnum()->Add(group), 0);
      t.tServer.Exec("UPDATE issue SET owner_id = " + std::to_string(group.nID) + " WHERE number = 3");
      // The user's groups as the server holds them now.
      pConnection->GetUserEnum()->Reset();
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());

      EXPECT_EQ(MenuItems(pMine, pPsp->GetCtrler()->GetTreeView()),
                "&Show Group Issues 20267 (check), |, New Bug 20001, &Find 20303, |, ");

      EXPECT_FALSE(VRO::COptionsConfig().ShowGroupsInMyIssues());
      EXPECT_TRUE(pMine->OnTreeCmd(CMyIssuesNode::N_CMD_SHOW_GROUP_ISSUES, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp)->GetItemCount() == 3; })) << Rows(ShownList(pPsp));
      EXPECT_NE(Rows(ShownList(pPsp)).find("BUG-3|Seeded issue 3|Open|G|"), std::string::npos) << Rows(ShownList(pPsp));
      EXPECT_TRUE(VRO::COptionsConfig().ShowGroupsInMyIssues()) << "stored";
      EXPECT_EQ(Text(CNodePtr(pMine)), "My Issues (3)");

      EXPECT_TRUE(pMine->OnTreeCmd(CMyIssuesNode::N_CMD_SHOW_GROUP_ISSUES, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(WaitFor([&] { return ShownList(pPsp)->GetItemCount() == 2; })) << Rows(ShownList(pPsp));
      EXPECT_FALSE(VRO::COptionsConfig().ShowGroupsInMyIssues());
    },
    "A", "secret\n");
}

// BUG-1's menu as its owner opens it on its row of My Issues: the actions
// valid in its state, the new child issue, Make Inactive of the row; Cut
// on, Copy and Delete off. Resolve needs a changeset and says so.
TEST(IssuesPspGuiTest, AnIssuesMenuOffersItsActionsAndChildIssues)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      VRO::TUserIssue first;
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(1, first));
      CMyIssueNode* pRow = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(first));
      CIssueNode* pIssue = static_cast<CIssueNode*>(pRow->GetLinkedIssueNode());
      ASSERT_NE(pIssue, nullptr);
      EXPECT_EQ(static_cast<CIssueNode*>(pRow->GetLinkedIssueNode()), pIssue) << "one node per issue";
      wxWindow* pOwner = pPsp->GetCtrler()->GetTreeView();
      EXPECT_EQ(MenuItems(pRow, pOwner), "Ma&ke Inactive 20174 (off), |, Comment 20003, Resolve 20004, |, "
                                         "New Bug 20005, |, ");
      EXPECT_FALSE(pIssue->OnTreeUpdateUI(20002)) << "the creation action is not valid on an issue";
      EXPECT_FALSE(pIssue->OnTreeUpdateUI(CIssueNode::N_CMD_REMOVE_PARENT));
      EXPECT_TRUE(pRow->OnTreeUpdateUI(CMD_CUT));
      EXPECT_FALSE(pRow->OnTreeUpdateUI(CMD_COPY));
      EXPECT_FALSE(pRow->OnTreeUpdateUI(CMD_DELETE));
      EXPECT_TRUE(pRow->OnTreeUpdateUI(CMD_EDIT_SERVER));

      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pRow->OnTreeCmd(20004, CPerspectivePtr(pPsp)));
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
                "Unable to Resolve 'BUG-1' because this action can only be performed when submitting a "
                "changeset.\nPlease consult your issue setup manager.");
      EXPECT_EQ(ReadIssue(t, 1).nStateId, first.nStateId) << "nothing changed";
    },
    "A", "secret\n");
}

// A type of more actions than the menu has ids for: the first 97 take
// them, the rest and the new child issues are left out, and the menu says
// so once.
TEST(IssuesPspGuiTest, AnIssuesMenuStopsAtItsLastIdAndSaysSoOnce)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      const uint32_t nBug = ReadIssue(t, 1).nTypeId;
      const std::string strA = IdBlob({UserID(t, "A")});
      for (int i = 1; i <= 100; ++i)
        t.tServer.Exec("INSERT INTO issue_action (id, type_id, name, end_state, operators) VALUES (" +
                       std::to_string(2000 + i) + ", " + std::to_string(nBug) + ", 'Extra" + std::to_string(i) +
                       "', 0, " + strA + ")");
      CIssuesPsp* pPsp = IssuesListingTwo(t);
      ASSERT_NE(pPsp, nullptr);
      VRO::TUserIssue first;
      ASSERT_TRUE(t.pView->GetUserIssueEnum()->GetByID(1, first));
      CMyIssueNode* pRow = static_cast<CMyIssueNode*>(t.pFactory->GetMyIssueNode(first));
      EXPECT_EQ(MenuItems(pRow, pPsp->GetCtrler()->GetTreeView()),
                "Ma&ke Inactive 20174 (off), |, Comment 20003, Resolve 20004, |, ")
        << "no id is left for New Bug";
      size_t nWarnings = 0;
      for (const std::string& strRow : LogPaneRows())
        nWarnings +=
          strRow.find("The menu of 'BUG-1' shows the first 97 actions and new issue types only.") != std::string::npos
            ? 1
            : 0;
      EXPECT_EQ(nWarnings, 1u);
    },
    "A", "secret\n");
}

// The server refusing to let a parent go is told by the parent's name; the
// link stays and nothing is refreshed.
TEST(IssuesPspGuiTest, AParentThatRefusesToLetGoIsNamed)
{
  RunOnDemoRepos(
    {"--add-user", "B", "--seed-issues", "demo:2:A", "--force-answer", "13:13:1"},
    [](TDemoRepos& t) {
      CIssueNode* pFirst = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 1)));
      CIssueNode* pSecond = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 2)));
      ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
      VCM::CArray<CNodePtr> aNodes(1);
      aNodes.Add(CNodePtr(pSecond));
      MainFrame().SetCopyNodes(aNodes, true);
      EXPECT_TRUE(pFirst->OnTreeCmd(CMD_PASTE, CPerspectivePtr()));
      const char* pszLinks = "SELECT count(*) FROM issue_link";
      const std::string strLinked = t.tServer.Rows(pszLinks);
      ASSERT_TRUE(pSecond->OnTreeUpdateUI(CIssueNode::N_CMD_REMOVE_PARENT));
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pSecond->OnTreeCmd(CIssueNode::N_CMD_REMOVE_PARENT, CPerspectivePtr()));
      EXPECT_EQ(
        CProbe::Record().aMessageBoxes,
        std::vector<std::string>{"Failed to remove parent 'BUG-1'. Please consult the event log for further details."});
      EXPECT_EQ(t.tServer.Rows(pszLinks), strLinked) << "the link stays";
      EXPECT_TRUE(pSecond->OnTreeUpdateUI(CIssueNode::N_CMD_REMOVE_PARENT)) << "BUG-2 still has its parent";
    },
    "A", "secret\n");
}

// Paste of cut issues: on the cut issue itself and on its own child the
// cycle is refused and nothing changes on the server; BUG-2 pasted on
// BUG-1 becomes its child and the clipboard turns into a copy, which a
// second Paste ignores.
TEST(IssuesPspGuiTest, PastingCutIssuesMakesThemChildrenButNeverAncestors)
{
  RunOnDemoRepos(
    TWO_OF_A,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      CIssueNode* pFirst = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 1)));
      CIssueNode* pSecond = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 2)));
      ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
      const std::string strLinks = "SELECT count(*) FROM issue_link";
      const std::string strBefore = t.tServer.Rows(strLinks.c_str());
      auto cut = [](CIssueNode* pNode) {
        VCM::CArray<CNodePtr> aNodes(1);
        aNodes.Add(CNodePtr(pNode));
        MainFrame().SetCopyNodes(aNodes, true);
      };
      const std::string strCycle =
        "Failed to paste issue children. An issue cannot be a child of itself or of its own children.";

      CProbe::Record().aMessageBoxes.clear();
      cut(pFirst);
      EXPECT_TRUE(pFirst->OnTreeUpdateUI(CMD_PASTE));
      EXPECT_TRUE(pFirst->OnTreeCmd(CMD_PASTE, CPerspectivePtr(pPsp)));
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strCycle}) << "on itself";

      cut(pSecond);
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pFirst->OnTreeCmd(CMD_PASTE, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
      EXPECT_NE(t.tServer.Rows(strLinks.c_str()), strBefore) << "BUG-2 is BUG-1's child now";
      bool bCut = true;
      VCM::CArray<CNodePtr> aHeld(0);
      MainFrame().GetCopyNodes(aHeld, bCut);
      EXPECT_FALSE(bCut) << "the clipboard is a copy now";
      EXPECT_FALSE(pFirst->IsTreeLeaf()) << "BUG-1 has a child now";
      EXPECT_TRUE(pSecond->GetIssue().bHasParent);
      pFirst->Refresh(0, true, false);
      EXPECT_EQ(pFirst->GetChildCount(), 1);
      EXPECT_EQ(pSecond->IsTreeLeaf(), true);
      const std::string strLinked = t.tServer.Rows(strLinks.c_str());
      EXPECT_TRUE(pFirst->OnTreeCmd(CMD_PASTE, CPerspectivePtr(pPsp)));
      EXPECT_EQ(t.tServer.Rows(strLinks.c_str()), strLinked) << "a copy is never pasted";

      cut(pFirst);
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pSecond->OnTreeCmd(CMD_PASTE, CPerspectivePtr(pPsp)));
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strCycle}) << "on its own child";
      EXPECT_EQ(t.tServer.Rows(strLinks.c_str()), strLinked) << "nothing changed on the server";

      // Remove Parent Ownership on the child undoes the link.
      EXPECT_TRUE(pSecond->OnTreeUpdateUI(CIssueNode::N_CMD_REMOVE_PARENT));
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pSecond->OnTreeCmd(CIssueNode::N_CMD_REMOVE_PARENT, CPerspectivePtr(pPsp)));
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
      EXPECT_EQ(t.tServer.Rows(strLinks.c_str()), strBefore) << "the link is gone on the server";
      EXPECT_FALSE(pSecond->OnTreeUpdateUI(CIssueNode::N_CMD_REMOVE_PARENT)) << "BUG-2 is a root issue again";
    },
    "A", "secret\n");
}

// A paste the server refuses, or that cannot reach it, says why and
// changes nothing: the clipboard stays a cut and no link is stored.
TEST(IssuesPspGuiTest, ARefusedOrOfflinePasteSaysWhyAndKeepsTheCut)
{
  struct
  {
    const char* pszCase;
    std::vector<std::string> aArgs;
    bool bOffline;
    std::string strMessage;
  } aCases[] = {
    {"no right",
     {"--force-answer", "13:12:4"},
     false,
     "Failed to paste issue children. You do not have the necessary\npermissions (as defined in the issue type "
     "properties)."},
    {"another refusal",
     {"--force-answer", "13:12:1"},
     false,
     "Failed to paste issue children. Please consult the event log for details."},
    {"offline", {}, true, "Failed to paste issue children. Failed to go online."},
  };
  for (const auto& tCase : aCases)
  {
    std::vector<std::string> aArgs = TWO_OF_A;
    aArgs.insert(aArgs.end(), tCase.aArgs.begin(), tCase.aArgs.end());
    RunOnDemoRepos(
      aArgs,
      [&](TDemoRepos& t) {
        CIssueNode* pFirst = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 1)));
        CIssueNode* pSecond = static_cast<CIssueNode*>(t.pFactory->GetIssueNode(ReadIssue(t, 2)));
        ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr) << tCase.pszCase;
        const char* pszLinks = "SELECT count(*) FROM issue_link";
        const std::string strBefore = t.tServer.Rows(pszLinks);
        VCM::CArray<CNodePtr> aNodes(1);
        aNodes.Add(CNodePtr(pSecond));
        MainFrame().SetCopyNodes(aNodes, true);
        if (tCase.bOffline)
          t.pServer->GetConnection()->GoOffline();
        CProbe::Record().aMessageBoxes.clear();
        EXPECT_TRUE(pFirst->OnTreeCmd(CMD_PASTE, CPerspectivePtr()));
        EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.strMessage}) << tCase.pszCase;
        EXPECT_EQ(t.tServer.Rows(pszLinks), strBefore) << tCase.pszCase;
        bool bCut = false;
        VCM::CArray<CNodePtr> aHeld(0);
        MainFrame().GetCopyNodes(aHeld, bCut);
        EXPECT_TRUE(bCut) << tCase.pszCase << ": a refused paste leaves the cut to try again";
      },
      "A", "secret\n");
  }
}

// Test types written into the store before the client lists them, each
// with a creation action that A may perform or not; Bug's creation is
// taken from A. The New items and buttons number the creatable types from
// 20001 in the server's order; past 98 types the rest are left out, with
// one warning.
TEST(IssuesPspGuiTest, NewItemsNumberTheTypesTheUserMayCreate)
{
  const struct
  {
    const char* pszCase;
    int nTypes;
    bool bEveryOther;
    size_t nItems;
  } aCases[] = {{"the second and fourth of four", 4, true, 2}, {"99 creatable types", 99, false, 98}};
  for (const auto& tCase : aCases)
  {
    RunOnDemoRepos(
      TWO_OF_A,
      [&](TDemoRepos& t) {
        const uint32_t nA = UserID(t, "A");
        const std::string strNobody = IdBlob({9999});
        t.tServer.Exec("UPDATE issue_action SET operators = " + strNobody +
                       " WHERE id = " + std::to_string(CREATE_ACTION));
        for (int i = 1; i <= tCase.nTypes; ++i)
        {
          const std::string strType = std::to_string(100 + i), strAction = std::to_string(1000 + i);
          const bool bMay = !tCase.bEveryOther || i % 2 == 0;
          t.tServer.Exec("INSERT INTO issue_type (id, name, creation_action) VALUES (" + strType + ", 'T" +
                         std::to_string(i) + "', " + strAction + ")");
          t.tServer.Exec("INSERT INTO issue_action (id, type_id, name, end_state, operators) VALUES (" + strAction +
                         ", " + strType + ", 'Create', 0, " + (bMay ? IdBlob({nA}) : strNobody) + ")");
        }
        CIssuesPsp* pPsp = PressIssuesTool(t);
        ASSERT_NE(pPsp, nullptr) << tCase.pszCase;
        CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());
        pMine->UpdateCreationTypes();
        const VCM::CMap<unsigned int, VRO::TUserIssueType>& mapTypes = pMine->GetCreationTypes();
        ASSERT_EQ(static_cast<size_t>(mapTypes.GetCount()), tCase.nItems) << tCase.pszCase;
        for (int i = 0; i < mapTypes.GetCount(); ++i)
          EXPECT_EQ(mapTypes.GetKeyAt(i), CMyIssuesNode::N_FIRST_NEW_CMD + static_cast<unsigned int>(i));
        if (tCase.bEveryOther)
        {
          EXPECT_EQ(MenuItems(pMine, pPsp->GetCtrler()->GetTreeView()),
                    "&Show Group Issues 20267 (check), |, New T2 20001, New T4 20002, &Find 20303, |, ");
          // The filter bar joins the node's tools once the node is open.
          const std::vector<std::string> aTools{"Back (Alt+Left)", "Forward (Alt+Right)", "Up (Alt+Up)", "|", "New T2",
                                                "New T4", "|", ""};
          WaitFor([&] { return Tools(pPsp->GetFilterTB()) == aTools; });
          EXPECT_EQ(Tools(pPsp->GetFilterTB()), aTools);
        }
        else
        {
          EXPECT_EQ(mapTypes.GetValueAt(mapTypes.GetCount() - 1).strName.ToUTF8String(), "T98");
          size_t nWarnings = 0;
          for (const std::string& strRow : LogPaneRows())
            nWarnings += strRow.find("offers the first 98 issue types only") != std::string::npos ? 1 : 0;
          EXPECT_EQ(nWarnings, 1u) << "the warning is logged once";
        }
      },
      "A", "secret\n");
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
