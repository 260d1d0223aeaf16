// The stream picker and the streams window in the full client against the
// local server's demo repository: the window the repository node's and the
// Streams node's Show Stream Hierarchy open, its pages and first picks,
// built offline and refilled once the repository is back; the picker's
// pages and validation in each mode; and the placeholder and compare nodes
// of the stream lists.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "VROReposViewProxy.h"
#include "VWXCommonMenu.h"
#include "VWXFrame.h"
#include "VWXNotebook.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCompareNode.h"
#include "VWXStreamHierarchyNode.h"
#include "VWXStreamPlaceholderNode.h"
#include "VWXStreamTreeCtrl.h"
#include "VWXStreamsNode.h"
#include "VWXStreamsPsp.h"
#include "VWXWndDetailStreams.h"

#include <wx/dialog.h>
#include <wx/imaglist.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;

// The same command is sent to the repository node and to the Streams node, and is looked up by
// this number in the context menu.
const unsigned int CMD_SHOW_HIERARCHY = 20212;
const long WARNING_STYLE = 261;

// The entry of that name in the demo repository; 0 for none.
unsigned int IdOf(TDemoRepos& t, const wchar_t* pszName)
{
  return TEST::StreamNamed(t, pszName).nID;
}

// The tree below the item: its text, ":image" when asked, "*" when it is
// selected, "+" when it is expanded, then its children in brackets.
std::string Dump(const wxTreeCtrl* pTree, const wxTreeItemId& item, bool bImages)
{
  std::string strOut = pTree->GetItemText(item).utf8_string();
  if (bImages)
    strOut += ":" + std::to_string(pTree->GetItemImage(item));
  if (pTree->IsSelected(item))
    strOut += "*";
  // An item without children ends here, with neither "+" nor brackets. Hence "demo_rel" is a leaf,
  // while "releases+[demo_rel,archive+[demo_old]]" is an open branch.
  if (!pTree->ItemHasChildren(item))
    return strOut;
  if (pTree->IsExpanded(item))
    strOut += "+";
  strOut += "[";
  wxTreeItemIdValue cookie;
  // The text still ends in "[" before the first child, so the comma goes in only from the second
  // child on. The cookie is local to the call, which lets the recursion run inside the loop.
  for (wxTreeItemId child = pTree->GetFirstChild(item, cookie); child.IsOk(); child = pTree->GetNextChild(item, cookie))
    strOut += (strOut.back() == '[' ? "" : ",") + Dump(pTree, child, bImages);
  return strOut + "]";
}

std::string Dump(const wxTreeCtrl* pTree, bool bImages = false)
{
  return pTree != nullptr && pTree->GetRootItem().IsOk() ? Dump(pTree, pTree->GetRootItem(), bImages) : "<none>";
}

// The item by its texts from the root down.
wxTreeItemId Find(const wxTreeCtrl* pTree, const std::vector<std::string>& aPath)
{
  // The root's own text is not part of the path. An empty path therefore returns the root, and
  // {"demo"} means the stream below a root that is also called "demo".
  wxTreeItemId item = pTree->GetRootItem();
  for (const std::string& strName : aPath)
  {
    wxTreeItemIdValue cookie;
    // Once a name is not found, the item stays invalid and the remaining names are passed over
    // without touching the tree. The caller gets an invalid item and has to test it with IsOk.
    wxTreeItemId child = item.IsOk() ? pTree->GetFirstChild(item, cookie) : wxTreeItemId();
    while (child.IsOk() && pTree->GetItemText(child).utf8_string() != strName)
      child = pTree->GetNextChild(item, cookie);
    // When several children have the same text, the first one is taken. When none matches, the
    // child is invalid here and the search has failed.
    item = child;
  }
  return item;
}

// A path that is not found fails the test but returns from this helper only, so the caller's later
// checks still run with the old selection. An empty path selects the root.
void Select(wxTreeCtrl* pTree, const std::vector<std::string>& aPath)
{
  const wxTreeItemId item = Find(pTree, aPath);
  ASSERT_TRUE(item.IsOk()) << aPath.size();
  pTree->SelectItem(item);
}

// Joins the title of each tab with its tooltip, so one comparison covers both texts, the number of
// pages and their order.
std::vector<std::string> Tabs(const CStreamTreeCtrl& tCtrl)
{
  std::vector<std::string> aTabs;
  for (size_t n = 0; n < tCtrl.GetPageCount(); ++n)
    aTabs.push_back(tCtrl.GetPageText(n).utf8_string() + " (" + tCtrl.GetPageToolTip(n).utf8_string() + ")");
  return aTabs;
}

// The streams window the perspective shows in front.
CWndDetailStreams* ShownStreamsWindow(CStreamsPsp* pPsp)
{
  // The cast gives null when the page in front is some other kind of window, which the tests catch
  // with ASSERT_NE before using it.
  return dynamic_cast<CWndDetailStreams*>(pPsp->GetNotebook()->GetCurrentPage());
}

// The expected Normal page with image numbers. The root has 4, the streams have 31 and the folders
// releases and archive have 20. The star is on the stream "demo", not on the root of the same
// name, because the first pick goes to a stream.
const char NORMAL_PAGE[] =
  "demo:4+[demo:31*,demo_dev:31,demo_test:31,releases:20+[demo_rel:31,archive:20+[demo_old:31]],compare_left:31,"
  "compare_right:31,demo_release:31]";

TEST(StreamPickerGuiTest, ShowStreamHierarchyOpensTheStreamsWindowFromTheRepositoryAndTheStreamsNodes)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const CPerspectivePtr perspective(tPsp.GetPerspective());
    ASSERT_TRUE(t.pRepos->OnTreeCmd(CMD_SHOW_HIERARCHY, perspective));
    CWndDetailStreams* pWnd = ShownStreamsWindow(tPsp.GetPerspective());
    ASSERT_NE(pWnd, nullptr);
    EXPECT_EQ(pWnd->GetWndType(), IWndDetail::WND_TYPE_STREAMS);
    EXPECT_EQ(Tabs(*pWnd), (std::vector<std::string>{"Normal (Normal folder based view of the Streams)",
                                                     "Hierarchy (Hierarchical View of the Streams)"}));
    EXPECT_EQ(pWnd->GetSelection(), 0);
    EXPECT_TRUE(pWnd->IsEnabled());
    EXPECT_EQ(Dump(pWnd->GetNormalTree(), true), NORMAL_PAGE);
    // This page nests streams by parent and leaves the folders out. So demo_old, which lies in
    // releases/archive on the Normal page, is directly below /demo here, and demo_rel is below
    // demo_dev. The star on the root shows that nothing was picked on this page.
    EXPECT_EQ(Dump(pWnd->GetHierarchyTree()),
              "demo*+[/demo+[/demo/demo_dev+[/demo/demo_dev/demo_rel],/demo/demo_test,/demo/demo_old,"
              "/demo/compare_left,/demo/compare_right,/demo/demo_release]]")
      << "the first pick was made on the Normal page";

    CStreamsNode* pStreams = static_cast<CStreamsNode*>(t.pFactory->GetStreamsNode());
    CCommonMenu tMenu(&MainFrame(), false, false, false);
    // The menu is filled and finalised before it is searched. The offline part below repeats the
    // same calls, so the missing entry there can only come from the view being offline.
    pStreams->PopulateTreeMenu(tMenu);
    tMenu.Finalise(CNodePtr(pStreams), CNodePtr(t.pRepos), nullptr);
    wxMenuItem* pItem = tMenu.FindItem(CMD_SHOW_HIERARCHY);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetItemLabel().utf8_string(), "Show Stream &Hierarchy");
    ASSERT_TRUE(pStreams->OnTreeCmd(CMD_SHOW_HIERARCHY, perspective));
    CWndDetailStreams* pSecond = ShownStreamsWindow(tPsp.GetPerspective());
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pWnd) << "a new window on every opening";
    EXPECT_EQ(Dump(pSecond->GetNormalTree(), true), NORMAL_PAGE);

    t.pView->GoOffline();
    CCommonMenu tOffline(&MainFrame(), false, false, false);
    pStreams->PopulateTreeMenu(tOffline);
    tOffline.Finalise(CNodePtr(pStreams), CNodePtr(t.pRepos), nullptr);
    EXPECT_EQ(tOffline.FindItem(CMD_SHOW_HIERARCHY), nullptr) << "offline it is not offered";
    // The view goes back online before the fixture gets it back.
    t.pView->GoOnline();
  });
}

TEST(StreamPickerGuiTest, BuiltOfflineTheWindowHoldsItsRootsDisabledUntilARefreshFindsTheRepository)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    t.pView->GoOffline();
    // The window is requested from the node itself, without the menu, because the menu does not
    // offer the command while the view is offline.
    IWndDetail* pDetail = t.pFactory->GetStreamHierarchyNode()->GetDisplayWnd(
      CPerspectivePtr(tPsp.GetPerspective()), nullptr, 0);
    CWndDetailStreams* pWnd = dynamic_cast<CWndDetailStreams*>(pDetail);
    ASSERT_NE(pWnd, nullptr) << "the window is built offline too";
    // This test never puts the window into the notebook, so it cleans up after itself. The deleter
    // calls Destroy, as wxWidgets expects for windows, and it also runs when an assertion leaves
    // the test early.
    std::unique_ptr<CWndDetailStreams, void (*)(CWndDetailStreams*)> tOwned(pWnd,
                                                                            [](CWndDetailStreams* p) { p->Destroy(); });
    EXPECT_FALSE(pWnd->IsEnabled());
    EXPECT_EQ(Dump(pWnd->GetNormalTree()), "demo*");
    EXPECT_EQ(Dump(pWnd->GetHierarchyTree()), "demo*");
    // Only the root exists and it stands for no stream, so the id is 0 and the name is empty.
    EXPECT_EQ(pWnd->GetStreamID(), 0u);
    EXPECT_EQ(pWnd->GetStreamName(), VCM::CString());

    t.pView->GoOnline();
    // Going online is followed by an explicit rebuild, and the checks after it cover the result of
    // both. The rebuilt Normal page picks the stream "demo", as a window built online does from
    // the start.
    pWnd->RebuildPages();
    EXPECT_TRUE(pWnd->IsEnabled());
    EXPECT_EQ(Dump(pWnd->GetNormalTree()),
              "demo+[demo*,demo_dev,demo_test,releases+[demo_rel,archive+[demo_old]],compare_left,compare_right,"
              "demo_release]")
      << "filled; no pick was spent on the offline build";
  });
}

// One row of the table below: a mode, a base stream and the checks for that pair. A null base name
// becomes stream id 0, which means no base stream.
struct TPickerCase
{
  const char* pszWhat;
  CStreamTreeCtrl::TMode nMode;
  const wchar_t* pszBase;
  std::function<void(CStreamTreeCtrl&, TDemoRepos&)> fnCheck;
};

// Each case in a picker of its own on a test dialog; every message box it
// shows is a warning with OK.
TEST(StreamPickerGuiTest, EachModeHasItsPagesFirstPickAndValidation)
{
  const std::vector<TPickerCase> aCases = {
    {"mode 0 picks the base stream", CStreamTreeCtrl::MODE_STREAM, L"demo_rel",
     [](CStreamTreeCtrl& tCtrl, TDemoRepos& t) {
       EXPECT_EQ(tCtrl.GetPageCount(), 2u);
       EXPECT_TRUE(tCtrl.GetNormalTree()->IsSelected(Find(tCtrl.GetNormalTree(), {"releases", "demo_rel"})));
       EXPECT_EQ(tCtrl.GetStreamID(), IdOf(t, L"demo_rel"));
       EXPECT_FALSE(tCtrl.IsStreamFolder());
       EXPECT_EQ(tCtrl.GetStreamName(), VCM::CString(L"/demo/demo_dev/demo_rel"));
       // The name returned is the full path, not the short text shown on the Normal page:
       // "/demo/demo_dev/demo_rel" for the row "demo_rel".
       EXPECT_EQ(tCtrl.GetStreamName(), tCtrl.GetStreamPath());
       EXPECT_TRUE(tCtrl.ValidateAndWarnUser(false));
       EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
     }},
    {"mode 0 after a refresh keeps its root", CStreamTreeCtrl::MODE_STREAM, nullptr,
     [](CStreamTreeCtrl& tCtrl, TDemoRepos&) {
       ASSERT_TRUE(tCtrl.GetNormalTree()->IsSelected(Find(tCtrl.GetNormalTree(), {"demo"})));
       // In this mode the first pick is used up when the control is built online. The rebuilt page
       // therefore stays on its root, and validation refuses the root because it is no stream.
       tCtrl.RebuildPages();
       EXPECT_TRUE(tCtrl.GetNormalTree()->IsSelected(tCtrl.GetNormalTree()->GetRootItem()));
       EXPECT_FALSE(tCtrl.ValidateAndWarnUser(false));
       EXPECT_EQ(CProbe::Record().aMessageBoxes,
                 (std::vector<std::string>{"You must select a stream for this operation"}));
     }},
    {"mode 0 refuses a folder", CStreamTreeCtrl::MODE_STREAM, nullptr,
     [](CStreamTreeCtrl& tCtrl, TDemoRepos&) {
       Select(tCtrl.GetNormalTree(), {"releases"});
       EXPECT_TRUE(tCtrl.IsStreamFolder());
       // The argument true lets the base stream pass in mode 2, but it does not help a folder
       // here.
       EXPECT_FALSE(tCtrl.ValidateAndWarnUser(true));
       EXPECT_EQ(CProbe::Record().aMessageBoxes,
                 (std::vector<std::string>{"A stream folder is not valid for this operation"}));
     }},
    {"mode 1 lists the folders alone and the top level is a pick", CStreamTreeCtrl::MODE_FOLDER, L"archive",
     [](CStreamTreeCtrl& tCtrl, TDemoRepos& t) {
       EXPECT_EQ(Tabs(tCtrl), (std::vector<std::string>{"Folders (View of all Stream Folders)"}));
       // The streams are left out and only the two nested folders remain. The branch down to
       // archive is open because archive is the base and has been selected.
       EXPECT_EQ(Dump(tCtrl.GetFoldersTree(), true), "demo:4+[releases:20+[archive:20*]]");
       EXPECT_TRUE(tCtrl.GetFoldersTree()->IsVisible(tCtrl.GetFoldersTree()->GetSelection()));
       // Unlike mode 0 without a base, this rebuild selects the base folder again.
       tCtrl.RebuildPages();
       EXPECT_EQ(tCtrl.GetStreamID(), IdOf(t, L"archive")) << "picked again after a refresh";
       EXPECT_TRUE(tCtrl.ValidateAndWarnUser(false));
       // The empty path selects the root. Here that is a valid answer meaning the top level: id 0,
       // counted as a folder, and no warning.
       Select(tCtrl.GetFoldersTree(), {});
       EXPECT_TRUE(tCtrl.ValidateAndWarnUser(false));
       EXPECT_EQ(tCtrl.GetStreamID(), 0u);
       EXPECT_TRUE(tCtrl.IsStreamFolder());
       EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
     }},
    {"mode 2 keeps the base stream off unless allowed", CStreamTreeCtrl::MODE_RELATED, L"demo_dev",
     [](CStreamTreeCtrl& tCtrl, TDemoRepos&) {
       EXPECT_EQ(tCtrl.GetPageCount(), 4u);
       EXPECT_TRUE(tCtrl.GetNormalTree()->IsSelected(Find(tCtrl.GetNormalTree(), {"demo"})))
         << "the first stream related to the base";
       Select(tCtrl.GetNormalTree(), {"demo_dev"});
       // The order of these two calls does not matter, but the list of boxes checked after them
       // has just one entry. So the call with true accepted the base stream silently and only the
       // call with false warned.
       EXPECT_TRUE(tCtrl.ValidateAndWarnUser(true));
       EXPECT_FALSE(tCtrl.ValidateAndWarnUser(false));
       EXPECT_EQ(CProbe::Record().aMessageBoxes,
                 (std::vector<std::string>{"The source stream must not be the destination stream"}));
       // The Ancestors page leaves out the base stream's own subtree.
       EXPECT_EQ(Dump(tCtrl.GetAncestorsTree()), "demo+[/demo*+[/demo/demo_dev,/demo/demo_test,/demo/demo_old,"
                                                 "/demo/compare_left,/demo/compare_right,/demo/demo_release]]");
       // This page starts at the base stream and goes down: demo_dev with its child demo_rel. The
       // parent /demo and the siblings are not on it.
       EXPECT_EQ(Dump(tCtrl.GetChildrenTree()), "demo*+[/demo/demo_dev+[/demo/demo_dev/demo_rel]]");
     }},
    {"mode 2's Ancestors page shows the base and picks its parent", CStreamTreeCtrl::MODE_RELATED, L"demo_rel",
     [](CStreamTreeCtrl& tCtrl, TDemoRepos& t) {
       wxTreeCtrl* pAncestors = tCtrl.GetAncestorsTree();
       // The path runs from the top stream down to the base, with each row showing a full path.
       // For demo_rel the parent is /demo/demo_dev, and that row is the one preselected.
       const wxTreeItemId base = Find(pAncestors, {"/demo", "/demo/demo_dev", "/demo/demo_dev/demo_rel"});
       const wxTreeItemId dev = Find(pAncestors, {"/demo", "/demo/demo_dev"});
       ASSERT_TRUE(base.IsOk() && dev.IsOk());
       EXPECT_TRUE(pAncestors->IsVisible(base));
       EXPECT_TRUE(pAncestors->IsSelected(dev));
       EXPECT_FALSE(pAncestors->ItemHasChildren(base));
       // Brings the Ancestors page, index 2, to the front. The id then comes from the selection in
       // its tree, so switching tabs can change the result without any click in a tree.
       tCtrl.SetSelection(2);
       EXPECT_EQ(tCtrl.GetStreamID(), IdOf(t, L"demo_dev")) << "the pick is read from the page in front";
     }},
  };
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& t) {
    for (const TPickerCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszWhat);
      // The cases share one running client and one record. Without clearing, the boxes of an
      // earlier case would spoil the comparisons of the next, some of which expect an empty list.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      // The dialog lives for one pass of the loop and takes the picker with it as its child, which
      // is why the picker is created with new and not deleted here.
      wxDialog tDialog(&TEST::MainWindow(), wxID_ANY, L"Picker");
      const unsigned int nBase = tCase.pszBase != nullptr ? IdOf(t, tCase.pszBase) : 0;
      CStreamTreeCtrl* pCtrl = new CStreamTreeCtrl(&tDialog, t.pView, nBase, tCase.nMode, 5);
      // On the screen, so that what is visible in a tree can be told.
      tDialog.SetClientSize(wxSize(500, 500));
      tDialog.Show();
      pCtrl->SetSize(tDialog.GetClientSize());
      // Showing the dialog does not lay it out at once. The checks on visible items need a page
      // with a real height, so the test lets the client idle until the page is more than 200
      // pixels high.
      ASSERT_TRUE(TEST::IdleUntil([&] { return pCtrl->GetCurrentPage()->GetClientSize().y > 200; }));
      tCase.fnCheck(*pCtrl, t);
      // Covers whatever boxes the case has shown. A case without a warning has an empty list, and
      // the loop then checks nothing.
      for (long nStyle : CProbe::Record().aMessageStyles)
        EXPECT_EQ(nStyle, WARNING_STYLE);
    }
  });
}

TEST(StreamPickerGuiTest, AWarningHasNoCaptionAndTheTabsTakeNoImageList)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    wxDialog tDialog(&TEST::MainWindow(), wxID_ANY, L"Picker");
    CStreamTreeCtrl* pCtrl = new CStreamTreeCtrl(&tDialog, t.pView, 0, CStreamTreeCtrl::MODE_STREAM, 5);
    wxImageList* pFrameImages = pCtrl->GetNormalTree()->GetImageList();
    ASSERT_NE(pFrameImages, nullptr) << "the page trees draw with the frame's node images";
    // The list is on the stack and ends with the test, so the control must not keep it. The checks
    // show that it does not: its own list stays null and the page tree keeps the list it had
    // before.
    wxImageList tOther(16, 16);
    pCtrl->SetImageList(&tOther);
    EXPECT_EQ(pCtrl->GetImageList(), nullptr);
    EXPECT_EQ(pCtrl->GetNormalTree()->GetImageList(), pFrameImages);

    Select(pCtrl->GetNormalTree(), {"releases"});
    // With -1 the warning opens as a real dialog that the driver can answer, so its caption can be
    // read. The other tests look only at the recorded texts and styles.
    CProbe::Record().nMessageBoxAnswer = -1;
    TEST::CModalDriver tDriver;
    std::string strCaption = "<none>";
    std::string strText;
    // The answer has to be prepared before the validation call, which waits inside the box until
    // it is closed.
    tDriver.Answer(wxID_OK, [&](wxDialog& tBox) {
      const wxMessageDialogBase* pBox = dynamic_cast<const wxMessageDialogBase*>(&tBox);
      ASSERT_NE(pBox, nullptr);
      strCaption = pBox->GetCaption().utf8_string();
      strText = pBox->GetMessage().utf8_string();
    });
    EXPECT_FALSE(pCtrl->ValidateAndWarnUser(false));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strCaption, "");
    EXPECT_EQ(strText, "A stream folder is not valid for this operation");
  });
}

TEST(StreamPickerGuiTest, APlaceholderRowShowsItsChangeAndSharesOneLightBlue)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    VRO::TChange change;
    // The numeric id is 0 while the text id is "7". The row shows "7" in the tree and in column 0,
    // so both come from the text.
    change.nID = 0;
    change.pszID = L"7";
    change.pszDescription = L"not yet a changeset";
    change.pszClientName = L"ann@host";
    change.oTimestamp.Set(86400);
    change.nStreamID = 1;
    CStreamPlaceholderNode* pFirst = static_cast<CStreamPlaceholderNode*>(t.pFactory->GetStreamPlaceholderNode(change));
    // Only the stream id changes between the two calls, and that is enough for the factory to
    // return a different node.
    change.nStreamID = 2;
    CStreamPlaceholderNode* pSecond = static_cast<CStreamPlaceholderNode*>(t.pFactory->GetStreamPlaceholderNode(change));
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr && pFirst != pSecond);
    EXPECT_EQ(pFirst->GetTreeTxt(), VCM::CString(L"7"));
    EXPECT_EQ(pFirst->GetListColTxt(0), VCM::CString(L"7"));
    EXPECT_EQ(pFirst->GetListColTxt(1), VCM::CString(L"not yet a changeset"));
    EXPECT_EQ(pFirst->GetListColTxt(2), VCM::CString(L"ann@host"));
    // The expected text is made with the same local time formatting, so the check holds in
    // whatever time zone the machine is set to.
    EXPECT_EQ(pFirst->GetListColTxt(3), change.oTimestamp.Format(wxDateTime::Local));
    EXPECT_EQ(pFirst->GetListColTxt(4), VCM::CString());
    EXPECT_EQ(pFirst->GetTreeImage(false), static_cast<EImageId>(93));
    EXPECT_FALSE(pFirst->CanCheck(CNodePtr()));
    wxColour* pColourOne = nullptr;
    wxColour* pColourTwo = nullptr;
    // The nodes return the colour through a pointer. The addresses are compared first and the
    // value after, so two equal but separate colours would fail. As the rows share the object, a
    // caller must neither change nor delete it.
    ASSERT_TRUE(pFirst->GetListItemColour(pColourOne) && pSecond->GetListItemColour(pColourTwo));
    EXPECT_EQ(pColourOne, pColourTwo) << "one colour object";
    EXPECT_EQ(*pColourOne, wxColour(191, 216, 216));

    // The second path is empty, and the factory still returns a node with its window type and
    // image.
    CStreamCompareNode* pCompare = static_cast<CStreamCompareNode*>(t.pFactory->GetStreamCompareNode(L"/demo", L""));
    ASSERT_NE(pCompare, nullptr);
    EXPECT_EQ(pCompare->GetDisplayWndType(), IWndDetail::WND_TYPE_STREAM_COMPARE);
    EXPECT_EQ(pCompare->GetTreeImage(false), static_cast<EImageId>(114));
  });
}

} // namespace
} // namespace KOLVEX
