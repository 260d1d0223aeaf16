// The workspace perspective in the real frame, on A's workspace of the
// two-user fixture: the folder tree beside the list of the folder chosen,
// the page notebook below the tree, the tools and the "Workspace" menu by
// the repository's features and the internal-operations option, the
// commands that act on the whole workspace, the pages closed and made
// again, what the controller remembers, and the name after a rename.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "NotebookTabClick.h"
#include "StderrCapture.h"
#include "ToolbarClick.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VWXConnectionNode.h"
#include "WorkspaceCommandsFixture.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXPerspectivesTB.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXActiveIssuesNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNotebook.h"
#include "VWXNotebookBase.h"
#include "VWXNotebookPsp.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXSplitPspTB.h"
#include "VWXTreeView.h"
#include "VWXWsPsp.h"
#include "VWXWsPspCtrler.h"
#include "VWXWsPspFoldersTree.h"

#include <wx/bmpcbox.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// The number starts after the five characters "demo:". Bit 0x100000 goes with the task rows and
// bit 0x2 with the Issues row: the menu cases drop one or the other, as 0x82 and 0x100080.
const char FLAGS_TASKS_ISSUES[] = "demo:0x100082";

// Finds the perspective by the identity of its workspace node, not by its name, so a rename does
// not matter. Perspectives of other kinds fail the cast and are passed over. Null means that the
// frame holds none for this root, which CloseWsPsp uses to see that one has gone.
CWsPsp* WsPspOf(CMappingFolderNode* pRoot)
{
  const VCM::CArray<CPerspective*>& aPerspectives = MainFrame().GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(aPerspectives[i]);
    if (pWsPsp != nullptr && pWsPsp->GetWorkspace().operator->() == pRoot)
      return pWsPsp;
  }
  return nullptr;
}

// Opened as the frame opens a workspace, and shown once laid out.
CWsPsp* Open(TTwoUsers& t)
{
  MainFrame().CreateWorkspacePerspectiveNow(CMappingFolderNodePtr(t.pRootA));
  CWsPsp* pWsPsp = WsPspOf(t.pRootA);
  // A perspective without its controller counts as not opened, so a caller that has checked the
  // result for null may use GetWsCtrler() at once.
  if (pWsPsp == nullptr || pWsPsp->GetWsCtrler() == nullptr)
    return nullptr;
  // The result of the wait is not passed on: a pointer returned here says that the perspective and
  // its controller exist, and what is shown is left to the checks of each test.
  WaitFor([&] { return pWsPsp->IsInitialised() && pWsPsp->IsShownOnScreen(); });
  return pWsPsp;
}

// The texts of the tree's items below the item, depth first, "/" between
// a parent and its children.
void TreeTexts(wxTreeCtrl& tTree, wxTreeItemId item, const std::string& strPrefix, std::vector<std::string>& aTexts)
{
  // Each level hands its own full text down as the prefix, so a root "A" with "dir" and "sub"
  // below it gives "A", "A/dir" and "A/dir/sub", each parent before its children.
  const std::string strText = strPrefix + tTree.GetItemText(item).utf8_string();
  aTexts.push_back(strText);
  // The item is opened before its children are asked for, since a tree may add them only then. The
  // walk therefore leaves the whole tree open and its folders listed, and is no use where a test
  // needs a folder not read yet.
  tTree.Expand(item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    TreeTexts(tTree, child, strText + "/", aTexts);
}

std::vector<std::string> TreeTexts(wxTreeCtrl& tTree)
{
  std::vector<std::string> aTexts;
  // A tree that has no root yet gives an empty list instead of a walk from an invalid item.
  if (tTree.GetRootItem().IsOk())
    TreeTexts(tTree, tTree.GetRootItem(), "", aTexts);
  return aTexts;
}

// Takes the direct children of the root and leaves out the root's own text. Unlike TreeTexts it
// opens nothing, so it shows the tree as it stands.
std::vector<std::string> TopTexts(wxTreeCtrl& tTree)
{
  std::vector<std::string> aTexts;
  wxTreeItemIdValue cookie;
  const wxTreeItemId root = tTree.GetRootItem();
  for (wxTreeItemId child = tTree.GetFirstChild(root, cookie); child.IsOk(); child = tTree.GetNextChild(root, cookie))
    aTexts.push_back(tTree.GetItemText(child).utf8_string());
  return aTexts;
}

// The first column of the list the perspective's notebook shows.
std::vector<std::string> ListRows(CWsPsp& tPsp)
{
  std::vector<std::string> aRows;
  // The cast gives null when nothing is shown or when the detail is not a list; the loop then ends
  // before its first round and the result is empty. Rows come in the order shown, so a caller that
  // does not test the order sorts them first.
  CListView* pList = dynamic_cast<CListView*>(tPsp.GetNotebook()->GetCurrentWndDetail());
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
    aRows.push_back(pList->GetItemText(i).utf8_string());
  return aRows;
}

// Clicks the tree's item. The item's rectangle is the tree window's own,
// which the toolkit's client origin of a tree does not match; the point is
// taken again until the layout has stopped moving the tree under the
// pointer.
bool ClickTreeItem(CTreeView* pTree, wxTreeItemId item)
{
  wxRect tRect;
  wxUIActionSimulator& tInput = Input();
  // No item is expected at this point, so the first good rectangle counts as a move and the
  // pointer is sent there before anything is compared.
  wxPoint tAt(-1, -1);
  const auto fnPoint = [&] {
    return pTree->GetScreenPosition() + wxPoint(tRect.x + tRect.width / 2, tRect.y + tRect.height / 2);
  };
  // An invalid item fails at once, without waiting. For a valid one the condition is polled, and
  // each poll measures the rectangle afresh.
  const bool bPlaced = item.IsOk() && WaitFor([&] {
    // The rectangle is that of the text alone, and the call fails for an item that is not visible.
    // A text at x 20, y 40, 60 wide and 20 high is aimed at 50, 50 from the tree's corner on the
    // screen.
    if (!pTree->GetBoundingRect(item, tRect, true) || tRect.height <= 0)
      return false;
    // A point that differs from the last one only moves the pointer and ends this poll. The click
    // thus needs a later poll that finds the same point again.
    if (fnPoint() != tAt)
    {
      tAt = fnPoint();
      tInput.MouseMove(tAt);
      return false;
    }
    // The pointer must have arrived, and the topmost window under it must be the tree itself;
    // otherwise the click would go to whatever lies over it.
    return wxGetMousePosition() == tAt && wxFindWindowAtPoint(tAt) == pTree;
  });
  // The result says that the click was sent, not what came of it; ShowFolder waits for the effect
  // on its own.
  if (bPlaced)
    tInput.MouseClick();
  return bPlaced;
}

// Clicks the folder's item in the folder tree ("" the root, "dir" below
// it) and waits for the notebook to list the folder.
bool ShowFolder(CWsPsp& tPsp, const std::string& strPath)
{
  CTreeView* pTree = tPsp.GetWsCtrler()->GetTreeView();
  wxTreeItemId item = pTree->GetRootItem();
  if (!strPath.empty() && item.IsOk())
  {
    // The root is opened so that its children have items to search and a rectangle to click.
    pTree->Expand(item);
    wxTreeItemIdValue cookie;
    wxTreeItemId child = pTree->GetFirstChild(item, cookie);
    // Only the direct children are compared, each by its own text, so "dir" is found but "dir/sub"
    // would not be. Without a match the loop ends on an invalid item, which ClickTreeItem turns
    // into false.
    while (child.IsOk() && pTree->GetItemText(child).utf8_string() != strPath)
      child = pTree->GetNextChild(item, cookie);
    item = child;
  }
  if (!ClickTreeItem(pTree, item))
    return false;
  CNodePtr node = pTree->GetNodeFromItemId(item);
  // The list of the folder shown before may still be there after the click. The wait therefore
  // asks for the same node object as the clicked item's, for a list as its detail, and for that
  // list to be filled, so that ListRows can be read straight afterwards.
  return WaitFor([&] {
    IWndDetail* pShown = tPsp.GetNotebook()->GetCurrentWndDetail();
    return pShown != nullptr && static_cast<CNode*>(pShown->GetNode()) == static_cast<CNode*>(node) &&
           dynamic_cast<CListView*>(pShown) != nullptr && pShown->IsPopulated();
  });
}

std::vector<std::string> PageTabs(CWsPspCtrler& tCtrler)
{
  std::vector<std::string> aTabs;
  CNotebookBase* pBook = tCtrler.GetPageNotebook();
  for (size_t i = 0; i < pBook->GetPageCount(); ++i)
    aTabs.push_back(pBook->GetPageText(i).utf8_string());
  return aTabs;
}

// Gives an empty text when no page is selected, so a comparison with a tab's name fails instead of
// reading a page at index -1.
std::string SelectedTab(CWsPspCtrler& tCtrler)
{
  CNotebookBase* pBook = tCtrler.GetPageNotebook();
  const int nSelected = pBook->GetSelection();
  return nSelected < 0 ? std::string() : pBook->GetPageText(static_cast<size_t>(nSelected)).utf8_string();
}

// The window of the page whose tab reads the text; null without one.
wxWindow* TabPage(CWsPspCtrler& tCtrler, const std::string& strTab)
{
  CNotebookBase* pBook = tCtrler.GetPageNotebook();
  for (size_t i = 0; i < pBook->GetPageCount(); ++i)
  {
    if (pBook->GetPageText(i).utf8_string() == strTab)
      return pBook->GetPage(i);
  }
  return nullptr;
}

// Closes the page of the tab as its close button does: the notebook asks
// its parents, then destroys it.
void ClosePage(CWsPspCtrler& tCtrler, const std::string& strTab)
{
  CNotebookBase* pBook = tCtrler.GetPageNotebook();
  // A tab that is not there gives a null page and so no index. The assertion then leaves this
  // helper before anything is closed; the calling test itself runs on.
  const int nIndex = pBook->GetPageIndex(TabPage(tCtrler, strTab));
  ASSERT_NE(nIndex, wxNOT_FOUND) << strTab;
  // Deleting a page from code does not send the close event, so it is sent by hand first. This is
  // how the parents hear of the closing and can drop their pointer to the page.
  wxAuiNotebookEvent tClose(wxEVT_AUINOTEBOOK_PAGE_CLOSE, pBook->GetId());
  tClose.SetSelection(nIndex);
  tClose.SetEventObject(pBook);
  // An event nobody handled counts as consent. One that was handled must still be allowed, because
  // a handler may veto the closing.
  ASSERT_TRUE(!pBook->GetEventHandler()->ProcessEvent(tClose) || tClose.IsAllowed());
  pBook->DeletePage(static_cast<size_t>(nIndex));
}

// The "Workspace" menu of the menu bar: its rows, "sep" for a separator.
std::vector<std::string> WorkspaceMenuRows()
{
  // The labels are taken whole, with the "&" of the mnemonic and the key after the tab, as in
  // "Submit\tCtrl+B". A menu bar without the menu gives an empty list.
  std::vector<std::string> aRows;
  wxMenuBar* pBar = MainFrame().GetMenuBar();
  const int nIndex = pBar->FindMenu(L"Workspace");
  if (nIndex == wxNOT_FOUND)
    return aRows;
  wxMenu* pMenu = pBar->GetMenu(static_cast<size_t>(nIndex));
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
    aRows.push_back(pItem->IsSeparator() ? std::string("sep") : pItem->GetItemLabel().utf8_string());
  return aRows;
}

// Compares the pixels, not the handles, so two separately made copies of an image are equal. The
// sizes must agree first, since the length of the first image is used to read both. Three bytes a
// pixel are compared, the colours without the transparency.
bool SameBitmap(const wxBitmap& tOne, const wxBitmap& tOther)
{
  if (!tOne.IsOk() || !tOther.IsOk() || tOne.GetSize() != tOther.GetSize())
    return false;
  const wxImage tA = tOne.ConvertToImage(), tB = tOther.ConvertToImage();
  return std::equal(tA.GetData(), tA.GetData() + tA.GetWidth() * tA.GetHeight() * 3, tB.GetData());
}

// Asks as the toolkit does before it draws a menu row or a tool: an update event for the id goes
// through the frame's handlers. The command counts as enabled only if a handler set the state and
// set it to on; an id nobody answers is reported as off.
bool IsEnabledThroughFrame(int nId)
{
  wxUpdateUIEvent tUpdate(nId);
  tUpdate.SetEventObject(&MainFrame());
  MainFrame().GetEventHandler()->ProcessEvent(tUpdate);
  return tUpdate.GetSetEnabled() && tUpdate.GetEnabled();
}

} // namespace

// ---- The road -------------------------------------------------------------------------------

TEST(WsPspGuiTest, TheWorkspacesPerspectiveShowsItsFoldersTheFolderChosenAndItsPages)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // The capture starts before the perspective opens, so toolkit messages from its creation and
    // first layout count in the check at the end.
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    EXPECT_EQ(MainFrame().GetActivePerspective().GetPerspective(), pWsPsp);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    EXPECT_EQ(pCtrler->GetName(), "splitter");
    EXPECT_EQ(pCtrler->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(pCtrler->GetWindow1(), pCtrler->GetFoldersTree());
    EXPECT_EQ(pCtrler->GetWindow2(), pCtrler->GetPageNotebook());
    const std::string strRoot = t.pRootA->GetTreeTxt().utf8_string();
    // The root's own text is the prefix of every path, so the expected list is built from it. The
    // comparison is exact: one extra item of another kind would make it fail.
    EXPECT_EQ(TreeTexts(*pCtrler->GetFoldersTree()),
              (std::vector<std::string>{strRoot, strRoot + "/dir", strRoot + "/dir/sub"}))
      << "folders only: no file, no Changes, no Issues";

    EXPECT_TRUE(WaitFor([&] {
      IWndDetail* pShown = pWsPsp->GetNotebook()->GetCurrentWndDetail();
      return pShown != nullptr && static_cast<CNode*>(pShown->GetNode()) == static_cast<CNode*>(t.pRootA) &&
             pShown->IsPopulated();
    }))
      << "the root's list opens with the perspective, no click needed";
    // The order is part of this check: the folder stands before the file. The same rows are asked
    // for again after a click on the root.
    EXPECT_EQ(ListRows(*pWsPsp), (std::vector<std::string>{"dir", "a.txt"}));
    ASSERT_TRUE(ShowFolder(*pWsPsp, ""));
    EXPECT_EQ(ListRows(*pWsPsp), (std::vector<std::string>{"dir", "a.txt"}));
    ASSERT_TRUE(ShowFolder(*pWsPsp, "dir"));
    std::vector<std::string> aDir = ListRows(*pWsPsp);
    std::sort(aDir.begin(), aDir.end());
    EXPECT_EQ(aDir, (std::vector<std::string>{"a.txt", "b.txt", "sub"}));

    EXPECT_EQ(PageTabs(*pCtrler), (std::vector<std::string>{"Changesets", "Issues"})) << "flags 2 track issues";
    EXPECT_EQ(SelectedTab(*pCtrler), "Changesets");
    EXPECT_EQ(TopTexts(*pCtrler->GetChangesPage()).size(), 1u) << "no local changesets with flags 2: submitted";
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// A folder chosen in the tree before anything listed it is read on a worker,
// and the rows come in as a listing on the GUI thread would have shown them.
TEST(WsPspGuiTest, AFolderChosenBeforeItWasListedIsReadOnAWorkerAndThenShown)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CTreeView* pTree = pWsPsp->GetWsCtrler()->GetTreeView();
    const wxTreeItemId root = pTree->GetRootItem();
    ASSERT_TRUE(root.IsOk());
    // Only the root is opened, which gives "dir" its item. Opening "dir" itself would list the
    // folder and spoil the state this test starts from.
    pTree->Expand(root);
    wxTreeItemIdValue cookie;
    wxTreeItemId dir = pTree->GetFirstChild(root, cookie);
    while (dir.IsOk() && pTree->GetItemText(dir).utf8_string() != "dir")
      dir = pTree->GetNextChild(root, cookie);
    ASSERT_TRUE(dir.IsOk());
    auto* pDir = dynamic_cast<CMappingFolderNode*>(static_cast<CNode*>(pTree->GetNodeFromItemId(dir)));
    ASSERT_NE(pDir, nullptr);
    ASSERT_FALSE(pDir->IsInitialised()) << "the tree has not listed the folder yet";

    // What the tree does once a click on the item has settled.
    pTree->DoItemSelected(dir, WND_LAUNCH_DEFAULT);
    // Both checks come straight after the selection, with no wait between, so that they see the
    // state while the listing is still on its way.
    EXPECT_TRUE(pDir->IsListingPending()) << "the folder is read on the worker";
    EXPECT_FALSE(pDir->IsInitialised()) << "nothing on the way to the list listed it on the GUI thread";
    std::vector<std::string> aRows;
    EXPECT_TRUE(WaitFor([&] {
      IWndDetail* pShown = pWsPsp->GetNotebook()->GetCurrentWndDetail();
      auto* pList = dynamic_cast<CListView*>(pShown);
      // The rows are read only when the list belongs to the chosen folder and neither the list nor
      // the folder has work left. A count other than three keeps the wait going, and the last rows
      // read stay in aRows for the comparison below.
      if (pList == nullptr || static_cast<CNode*>(pList->GetNode()) != static_cast<CNode*>(pDir) ||
          pList->HasPendingWork() || pDir->IsListingPending())
        return false;
      aRows = ListRows(*pWsPsp);
      return aRows.size() == 3;
    }));
    std::sort(aRows.begin(), aRows.end());
    EXPECT_EQ(aRows, (std::vector<std::string>{"a.txt", "b.txt", "sub"}));
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// ---- The menu and the tools -----------------------------------------------------------------

struct TMenuCase
{
  const char* pszName;
  const char* pszFlags;
  bool bInternal;
  std::vector<std::string> aRows;
};

// GoogleTest finds this by the type of its argument and prints the case by its name in a failure,
// instead of the bytes of the struct.
void PrintTo(const TMenuCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

const std::vector<std::string> COMMON_TAIL = {"Add\tCtrl+D", "Checkout\tCtrl+E", "Revert\tCtrl+T", "Delete", "sep",
                                              "Show &Changesets Tab"};

// Builds the expected menu in its order, with each optional part at its own place. Rows(false,
// true, false) gives 4 + 6 + 1 + 1 = 12 rows; with all three set there are two more for the task
// and three more for the statistics, 17 in all.
std::vector<std::string> Rows(bool bTasks, bool bIssues, bool bInternal)
{
  std::vector<std::string> aRows = {"Update To Latest\tCtrl+U", "Check Consistency\tCtrl+K", "Submit\tCtrl+B", "sep"};
  if (bTasks)
    aRows.insert(aRows.end(), {"Work On Task\tCtrl+K", "sep"});
  aRows.insert(aRows.end(), COMMON_TAIL.begin(), COMMON_TAIL.end());
  if (bIssues)
    aRows.push_back("Show &Issues Tab");
  aRows.push_back("Show &Server Files Tab");
  if (bInternal)
    aRows.insert(aRows.end(), {"sep", "Save DB Statistics", "Clear DB Statistics"});
  return aRows;
}

class WsPspMenu : public ::testing::TestWithParam<TMenuCase>
{
};

TEST_P(WsPspMenu, FollowsTheFeaturesAndTheOption)
{
  const TMenuCase& tCase = GetParam();
  RunWithTwoUsers({"--repository", tCase.pszFlags}, [&](TTwoUsers& t) {
    // The option is set before the perspective opens, so that its menu is made with the value of
    // this case.
    VRO::COptionsConfig().SetShowInternalOperations(tCase.bInternal);
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    EXPECT_EQ(WorkspaceMenuRows(), tCase.aRows);
    wxMenuBar* pBar = MainFrame().GetMenuBar();
    // Menu indexes start at 0: of seven menus the last has index 6, and this one must have 5.
    EXPECT_EQ(pBar->FindMenu(L"Workspace"), static_cast<int>(pBar->GetMenuCount()) - 2) << "before the last menu";
    EXPECT_EQ(pBar->GetHelpString(20102), "Download the latest files from the server and update your workspace");
    EXPECT_EQ(pBar->GetHelpString(20115), "Submit your workspace changes");
    EXPECT_EQ(pBar->GetHelpString(20277), "Show the stream folders and files on the server");

    wxToolBarBase* pTools = pWsPsp->GetFilterTB();
    std::vector<int> aIds;
    for (size_t i = 0; i < pTools->GetToolsCount(); ++i)
      aIds.push_back(pTools->GetToolByPos(static_cast<int>(i))->GetId());
    // For "demo:0x100082" the text from the sixth character on is "0x100082"; base 16 accepts the
    // prefix, and the mask leaves the bit set. "demo:0x82" gives 0, so no task tool is expected.
    const bool bTasks = (std::stoul(std::string(tCase.pszFlags).substr(5), nullptr, 16) & 0x100000) != 0;
    // Separators are listed with their own id, so the grouping of the tools is compared along with
    // their order.
    std::vector<int> aWanted = {20295, 20296, 20297, wxID_SEPARATOR, 20102, 20134, 20115, wxID_SEPARATOR};
    if (bTasks)
      aWanted.insert(aWanted.end(), {20211, wxID_SEPARATOR});
    aWanted.insert(aWanted.end(), {20104, 20169, 20174, 20166});
    // The root's list, open beside the tree, adds its filter after a
    // separator of its own.
    if (aIds.size() > aWanted.size() && aIds[aWanted.size()] == wxID_SEPARATOR)
      aIds.resize(aWanted.size());
    // There are 12 ids without tasks and 14 with them. Only what follows a separator at the end of
    // that list was cut off; an extra tool directly after the last one would still be here and
    // fail the comparison.
    EXPECT_EQ(aIds, aWanted);
    const struct
    {
      int nId;
      int nImage;
      const char* pszLabel;
      const char* pszHelp;
    } aTools[] = {{20102, 28, "Update To Latest (Ctrl+U)", "Download data from server and integrate"},
                  {20134, 48, "Check Consistency (Ctrl+K)", "Check for edited/missing files"},
                  {20115, 27, "Submit (Ctrl+B)", "Submit the selected changeset"},
                  {20104, 0, "Add (Ctrl+D)", "Add the selected file(s)/folder"},
                  {20169, 5, "Checkout (Ctrl+E)", "Checkout the selected file(s)"},
                  {20174, 18, "Revert (Ctrl+R)", "Revert the selected file(s)/folder"},
                  {20166, 4, "Delete", "Delete the selected item(s)"}};
    // Each tool is looked up by its id, so this table does not depend on the positions checked
    // above. Its image is compared by pixels with the one the frame gives for the number.
    for (const auto& tTool : aTools)
    {
      wxToolBarToolBase* pTool = pTools->FindById(tTool.nId);
      ASSERT_NE(pTool, nullptr) << tTool.nId;
      EXPECT_EQ(pTool->GetLabel(), tTool.pszLabel);
      EXPECT_EQ(pTool->GetShortHelp(), tTool.pszHelp);
      EXPECT_TRUE(SameBitmap(pTool->GetNormalBitmap(),
                             MainFrame().GetToolbarBitmap(static_cast<ETBImageId>(tTool.nImage))))
        << tTool.nId << " has image " << tTool.nImage;
    }
  });
}

// Each case differs from the first in one thing: one feature bit taken away, or the option turned
// on with the same flags. The last argument names the runs after the cases, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
  Cases, WsPspMenu,
  ::testing::Values(TMenuCase{"TasksAndIssues", FLAGS_TASKS_ISSUES, false, Rows(true, true, false)},
                    TMenuCase{"NoTasks", "demo:0x82", false, Rows(false, true, false)},
                    TMenuCase{"NoIssues", "demo:0x100080", false, Rows(true, false, false)},
                    TMenuCase{"InternalOperations", FLAGS_TASKS_ISSUES, true, Rows(true, true, true)}),
  [](const ::testing::TestParamInfo<TMenuCase>& tInfo) { return tInfo.param.pszName; });

// ---- The commands ---------------------------------------------------------------------------

TEST(WsPspGuiTest, UpdateActsOnTheWholeWorkspaceWhileCheckoutActsOnTheSelection)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    // B changes and submits a file in a folder that A does not have selected later. If the update
    // reached it, it acted on more than A's selection.
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
    WriteFile(t.strFolderB + "/dir/b.txt", "B's b\n");
    unsigned int nBsChangeset = 0;
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes dir/b.txt", &nBsChangeset), 0u);
    // With previews off the update is expected to start without asking; the check below that no
    // dialog was entered relies on it.
    VRO::COptionsConfig().SetUpdatePreviews(false);
    CModalDriver tDriver;

    ASSERT_TRUE(ShowFolder(*pWsPsp, ""));
    CListView* pList = dynamic_cast<CListView*>(pWsPsp->GetNotebook()->GetCurrentWndDetail());
    ASSERT_NE(pList, nullptr);
    const long nRow = pList->FindItem(-1, L"a.txt");
    ASSERT_NE(nRow, -1);
    // The row is selected and the list has the focus before the command is sent, so a.txt is a
    // real selection that the update could have limited itself to.
    pList->SetFocus();
    pList->SetItemState(nRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ASSERT_TRUE(WaitFor([&] { return pList->GetSelectedItemCount() == 1 && pList->HasFocus(); }));
    EXPECT_TRUE(IsEnabledThroughFrame(20102));
    TEST::SendFrameCommand(20102);
    // The bytes land before the update records where it brought the
    // workspace: wait for both.
    EXPECT_TRUE(WaitFor([&] {
      return ReadFile(t.strFolderA + "/dir/b.txt") == "B's b\n" &&
             t.wsA.GetObject()->GetRootSyncChangesetRef() == nBsChangeset;
    })) << "the whole workspace";
    // The wait above only records a failure. This stops the test there, since the checkout part
    // means little on a workspace that was not updated.
    ASSERT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), "B's b\n");

    EXPECT_TRUE(tDriver.GetEntered().empty());
    // The update's progress may take the focus and its refresh the row:
    // select a.txt again as a user would.
    ASSERT_TRUE(WaitFor([&] { return pList->FindItem(-1, L"a.txt") != -1; }));
    // The row number is looked up again, because a refresh may have put a.txt on another row than
    // nRow.
    const long nAgain = pList->FindItem(-1, L"a.txt");
    pList->SetFocus();
    pList->SetItemState(nAgain, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ASSERT_TRUE(WaitFor([&] { return pList->GetSelectedItemCount() == 1 && pList->HasFocus(); }));
    EXPECT_TRUE(IsEnabledThroughFrame(20169));
    TEST::SendFrameCommand(20169);
    // Bit 0x1 of the state is what the checkout sets on the file. Waiting for it on a.txt first
    // gives the command time to act, so its absence on dir/b.txt is then worth checking.
    ASSERT_TRUE(WaitFor([&] { return (TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 0x1) != 0; }));
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"dir", L"b.txt") & 0x1, 0u) << "only the selection";
  });
}

TEST(WsPspGuiTest, WithTheConnectionDownUpdateAndSubmitAreOff)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    // Update is seen enabled first, so that its being off below comes from the lost connection and
    // not from the way the perspective was opened.
    EXPECT_TRUE(IsEnabledThroughFrame(20102));
    t.a.pServer->GetConnection()->GoOffline();
    // Checked before the commands are asked for: the connection must not be one that comes back by
    // itself while the test runs.
    ASSERT_FALSE(t.a.pServer->GetConnection()->ShouldAutoConnect());
    EXPECT_FALSE(IsEnabledThroughFrame(20102));
    EXPECT_FALSE(IsEnabledThroughFrame(20115));
  });
}

// Check Consistency owns Ctrl+K; Work On Task shows the key but never
// answers it.
TEST(WsPspGuiTest, CtrlKOpensTheConsistencyWizardAndStartsNoTask)
{
  RunWithTwoUsers({"--repository", FLAGS_TASKS_ISSUES}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    // Row 4 follows the three workspace commands and the first separator. The check makes sure
    // that both rows with Ctrl+K are in the menu, without which the test would show nothing.
    ASSERT_EQ(WorkspaceMenuRows()[4], "Work On Task\tCtrl+K");
    CModalDriver tDriver;
    std::string strTitle;
    // The answer is set up before the key is sent, because the dialog runs modally. The title is
    // read while the dialog still exists, and then it is cancelled.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); });
    pWsPsp->GetWsCtrler()->GetTreeView()->SetFocus();
    // The key is sent as real input and goes to whichever window has the keyboard, so the frame
    // must be active first.
    ASSERT_TRUE(WaitFor([&] { return MainFrame().IsActive(); }));
    Input().Char('K', wxMOD_CONTROL);
    ASSERT_TRUE(WaitFor([&] { return !tDriver.GetEntered().empty(); }));
    EXPECT_EQ(strTitle, "Check Consistency Wizard");
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "one dialog: no task selection";
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// ---- The pages ------------------------------------------------------------------------------

TEST(WsPspGuiTest, AClosedChangesetsPageIsMadeAgainAndItsFirstShowingOpensTheLocalChangesets)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    CTreeView* pFirst = pCtrler->GetChangesPage();
    ASSERT_NE(pFirst, nullptr);
    // Stops here on an empty page, since the next line reads the first element.
    ASSERT_FALSE(TopTexts(*pFirst).empty());
    EXPECT_EQ(TopTexts(*pFirst)[0], "Local Changesets");

    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_CHANGES);
    // The same pointer as before shows that the command did not make a second page. After the
    // closing below, pFirst points to a destroyed window and is not used again.
    EXPECT_EQ(pCtrler->GetChangesPage(), pFirst) << "open: only selected";
    ClosePage(*pCtrler, "Changesets");
    EXPECT_EQ(pCtrler->GetChangesPage(), nullptr);
    EXPECT_EQ(PageTabs(*pCtrler), (std::vector<std::string>{"Issues"}));
    // Issues is brought to the front first, so that the next command has both to make the
    // Changesets page and to select it.
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_ISSUES);
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_CHANGES);
    CTreeView* pAgain = pCtrler->GetChangesPage();
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(SelectedTab(*pCtrler), "Changesets");
    EXPECT_TRUE(pAgain->IsPopulated());
    CNode* pLocal = t.pFactoryA->GetMyChangesetsNode().operator->();
    ASSERT_NE(pLocal, nullptr);
    // The node belongs to A's factory and not to the page, so it can be asked whether the new page
    // had it read.
    EXPECT_TRUE(pLocal->IsInitialised()) << "refreshed on the first showing";
    MainFrame().UpdateWindowsMenu(CPerspectivePtr(pWsPsp));
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// A page behind another tab is made when the user first clicks its tab:
// it then shows its tree, filled, and its first showing opens the active
// issues.
TEST(WsPspGuiTest, TheIssuesPageIsMadeWhenItsTabIsFirstClicked)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    ASSERT_EQ(PageTabs(*pCtrler), (std::vector<std::string>{"Changesets", "Issues"}));
    EXPECT_EQ(SelectedTab(*pCtrler), "Changesets");
    // The tab exists although the controller has no tree for it yet, so TabPage finds a window to
    // click while GetIssuesPage() is still null.
    EXPECT_EQ(pCtrler->GetIssuesPage(), nullptr) << "behind its tab: not made yet";
    CNode* pActive = t.pFactoryA->GetActiveIssuesNode().operator->();
    ASSERT_NE(pActive, nullptr);

    ASSERT_TRUE(ClickTab(*pCtrler->GetPageNotebook(), TabPage(*pCtrler, "Issues")));
    EXPECT_EQ(SelectedTab(*pCtrler), "Issues");
    CTreeView* pIssues = pCtrler->GetIssuesPage();
    ASSERT_NE(pIssues, nullptr) << "made by the click";
    EXPECT_TRUE(pIssues->IsPopulated());
    EXPECT_TRUE(WaitFor([&] { return pIssues->IsShownOnScreen(); }));
    EXPECT_EQ(TopTexts(*pIssues), (std::vector<std::string>{"Active Issues", "My Issues"}));
    EXPECT_TRUE(pActive->IsInitialised()) << "refreshed on the first showing";
    ASSERT_TRUE(ClickTab(*pCtrler->GetPageNotebook(), TabPage(*pCtrler, "Changesets")));
    ASSERT_TRUE(ClickTab(*pCtrler->GetPageNotebook(), TabPage(*pCtrler, "Issues")));
    // Leaving the tab and coming back must give the same tree: a page made again on each click
    // would have another pointer.
    EXPECT_EQ(pCtrler->GetIssuesPage(), pIssues) << "made once";
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// The perspective goes as its window does; its controller writes what it
// had then.
void CloseWsPsp(TTwoUsers& t)
{
  CWsPsp* pWsPsp = WsPspOf(t.pRootA);
  ASSERT_NE(pWsPsp, nullptr);
  pWsPsp->GetWxWnd()->Destroy();
  ASSERT_TRUE(WaitFor([&] { return WsPspOf(t.pRootA) == nullptr; }));
}

TEST(WsPspGuiTest, TheStreamPageNeedsTheServerAndIsRemembered)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_STREAM);
    ASSERT_NE(pCtrler->GetStreamPage(), nullptr);
    EXPECT_EQ(SelectedTab(*pCtrler), "Stream");
    CTreeView* pStream = pCtrler->GetStreamPage();
    ASSERT_TRUE(pStream->GetRootItem().IsOk());
    EXPECT_EQ(pStream->GetItemText(pStream->GetRootItem()), "demo_dev") << "root shown";

    CloseWsPsp(t);
    std::string strSettings = DialogSettingsText();
    // The keys are searched for in the whole settings text, and the text is added to each failure
    // so that it shows what was written instead.
    EXPECT_NE(strSettings.find("[Dlgs/WsPspCtrler]"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("ShowStreamsTab=1"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("SelectStreamsTab=1"), std::string::npos) << strSettings;
    EXPECT_NE(strSettings.find("SplitterSashPos="), std::string::npos) << strSettings;

    pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    // The controller is fetched again, since the old one went with the first perspective.
    pCtrler = pWsPsp->GetWsCtrler();
    EXPECT_EQ(PageTabs(*pCtrler), (std::vector<std::string>{"Changesets", "Issues", "Stream"}));
    EXPECT_EQ(SelectedTab(*pCtrler), "Stream") << "the next one opens on it";
    // The second half of the round: closing the page must be remembered too, so that the third
    // perspective opens without the Stream tab.
    ClosePage(*pCtrler, "Stream");
    EXPECT_EQ(pCtrler->GetStreamPage(), nullptr);
    CloseWsPsp(t);
    strSettings = DialogSettingsText();
    EXPECT_NE(strSettings.find("ShowStreamsTab=0"), std::string::npos) << strSettings;
    pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    EXPECT_EQ(PageTabs(*pWsPsp->GetWsCtrler()), (std::vector<std::string>{"Changesets", "Issues"}));
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

// A Stream page the last perspective kept behind another tab comes back
// as its tab alone, and its tree is made when the tab is first clicked.
TEST(WsPspGuiTest, AStreamPageRestoredBehindAnotherTabIsMadeWhenItsTabIsFirstClicked)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CStderrCapture tStderr;
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_STREAM);
    ASSERT_NE(pWsPsp->GetWsCtrler()->GetStreamPage(), nullptr);
    // Putting Changesets in front before closing gives the stored state this test needs: the
    // Stream tab shown but not selected. The two assertions on the settings confirm it before the
    // perspective is opened again.
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_CHANGES);
    ASSERT_EQ(SelectedTab(*pWsPsp->GetWsCtrler()), "Changesets");
    CloseWsPsp(t);
    const std::string strSettings = DialogSettingsText();
    ASSERT_NE(strSettings.find("ShowStreamsTab=1"), std::string::npos) << strSettings;
    ASSERT_NE(strSettings.find("SelectStreamsTab=0"), std::string::npos) << strSettings;

    pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    ASSERT_EQ(PageTabs(*pCtrler), (std::vector<std::string>{"Changesets", "Issues", "Stream"}));
    EXPECT_EQ(SelectedTab(*pCtrler), "Changesets");
    EXPECT_EQ(pCtrler->GetStreamPage(), nullptr) << "behind its tab: not made yet";

    // Until now the restored tab had no tree. The click is the real one on the tab, as the
    // creation has to follow from the change of page.
    ASSERT_TRUE(ClickTab(*pCtrler->GetPageNotebook(), TabPage(*pCtrler, "Stream")));
    CTreeView* pStream = pCtrler->GetStreamPage();
    ASSERT_NE(pStream, nullptr) << "made by the click";
    EXPECT_TRUE(pStream->IsPopulated());
    EXPECT_TRUE(WaitFor([&] { return pStream->IsShownOnScreen(); }));
    ASSERT_TRUE(pStream->GetRootItem().IsOk());
    EXPECT_EQ(pStream->GetItemText(pStream->GetRootItem()), "demo_dev") << "root shown";
    EXPECT_EQ(tStderr.GtkMessages(), std::vector<std::string>());
  });
}

TEST(WsPspGuiTest, TheStreamPageWithTheConnectionDownSaysSoAndAddsNoTab)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    CWsPspCtrler* pCtrler = pWsPsp->GetWsCtrler();
    // The tabs are noted before the connection goes down, so the comparison needs no fixed list
    // and shows that the refused command left them as they were.
    const std::vector<std::string> aTabs = PageTabs(*pCtrler);
    t.a.pServer->GetConnection()->GoOffline();
    TEST::SendFrameCommand(CWsPspCtrler::ID_SHOW_STREAM);
    EXPECT_EQ(pCtrler->GetStreamPage(), nullptr);
    EXPECT_EQ(PageTabs(*pCtrler), aTabs);
    // The failure is reported in the log pane, so its rows are searched for the message; other
    // rows may stand around it.
    const std::vector<std::string> aLog = LogPaneRows();
    EXPECT_NE(std::find(aLog.begin(), aLog.end(), "Failed to connect to server"), aLog.end());
  });
}

// ---- The name -------------------------------------------------------------------------------

TEST(WsPspGuiTest, ARenamedWorkspacesPerspectiveTakesTheNewName)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CWsPsp* pWsPsp = Open(t);
    ASSERT_NE(pWsPsp, nullptr);
    EXPECT_EQ(pWsPsp->GetPspName(), "A");
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    // The rename is made directly on the workspace list and not through a command of the frame, so
    // the frame is told of it by the call that follows.
    ASSERT_TRUE(t.a.pView->GetWorkspaceEnum()->UpdateWorkspace(ws.GetWorkspaceID(), L"Renamed", false, false));
    MainFrame().NtfWorkspaceUpdate();
    // The name is read from the perspective that was already open, with no wait: it must have
    // changed by the time the notification returns. The selector's box must offer the new name as
    // well.
    EXPECT_EQ(pWsPsp->GetPspName(), "Renamed");
    wxBitmapComboBox* pBox = MainFrame().GetWorkspacesCtrl()->GetCombo();
    ASSERT_NE(pBox, nullptr);
    EXPECT_NE(pBox->FindString(L"Renamed"), wxNOT_FOUND);
  });
}

} // namespace TEST
} // namespace KOLVEX
