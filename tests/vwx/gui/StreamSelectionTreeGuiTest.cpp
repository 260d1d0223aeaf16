// The stream picker's tree against the demo of the local server on
// 127.0.0.1, in real windows of the full client: the node kinds each flag
// shows, what a selection answers and the boxes a refusal shows, the walk
// down a folder path, the preselection of a stream and the input lock.
// Solution files are imported for the test: "a.sln" beside "A.SLN" and
// ".sln" in demo_dev, two solutions in demo_test.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "TempDir.h"
#include "TestNode.h"
#include "TreeItemTexts.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXStreamNode.h"
#include "VWXStreamsNode.h"

#include <wx/window.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CNodePtr;
using VWX::CStreamAndStreamFolderTreeCtrl;
using VWX::CStreamSelectionInterface;

// IDs the demo repository gives its streams. The tests compare these numbers directly, so they
// hold only while the demo numbers its streams this way. RELEASES and ARCHIVE are stream folders:
// archive lies in releases, and demo_old in archive, so reaching DEMO_OLD means opening two
// folders.
const unsigned int DEMO_DEV = 2;
const unsigned int DEMO_TEST = 3;
const unsigned int RELEASES = 4;
const unsigned int ARCHIVE = 6;
const unsigned int DEMO_OLD = 7;
// The three texts are compared as whole strings with the recorded message boxes, so a changed
// wording in the client has to be repeated here.
const char NO_STREAM[] = "You must select a stream for this operation";
const char TWO_SOLUTIONS[] = "Please Select which Solution you want from this stream";
const char NO_SOLUTION[] = "Please Select a Visual Studio Solution";

// The demo with the solution files imported; the test gets the factory.
void WithSolutions(const std::function<void(TDemoRepos&)>& fnTest)
{
  // Both directories live until RunOnDemoRepos has returned, because the server arguments below
  // name their paths.
  CTempDir tDev, tTest;
  // Each stream is a temporary that closes at the end of its statement, so the files are fully
  // written before the import reads them. "a.sln" and "A.SLN" are two files only where the file
  // system tells case apart.
  for (const auto& tFile :
       {std::make_pair(&tDev, "a.sln"), std::make_pair(&tDev, "A.SLN"), std::make_pair(&tDev, ".sln"),
        std::make_pair(&tTest, "x.sln"), std::make_pair(&tTest, "y.sln")})
    std::ofstream(std::filesystem::path(tFile.first->GetPath()) / tFile.second) << "solution\n";
  // Each --import is followed by one "stream ID:directory" argument, such as "2:" and the path of
  // tDev for demo_dev.
  RunOnDemoRepos({"--import", std::to_string(DEMO_DEV) + ":" + tDev.GetPath(), "--import",
                  std::to_string(DEMO_TEST) + ":" + tTest.GetPath()},
                 fnTest);
}

// A tab on the main window, filled; the window goes with the test's scope.
struct TTab
{
  // The tree is a child of the main window and is sized before Initialise fills it, so the object
  // is ready for use once constructed.
  TTab(TDemoRepos& t, uint32_t nFlags)
    : pTree(new CStreamAndStreamFolderTreeCtrl(&MainWindow(), VWX::CPerspectivePtr(), t.pFactory, nFlags))
  {
    pTree->SetSize(300, 400);
    pTree->Initialise();
  }
  // A wxWidgets window is ended with Destroy, which also takes it off its parent. Because the
  // destructor does this, a TTab must not be copied: two copies would destroy the same tree.
  ~TTab() { pTree->Destroy(); }
  CStreamAndStreamFolderTreeCtrl* operator->() const { return pTree; }
  CStreamAndStreamFolderTreeCtrl* pTree;
};

// The tree texts of the shown children, through the tree's own walk.
std::vector<std::string> Shown(VWX::CStreamSelectionTree& tree, CNodePtr node)
{
  // nCursor carries the position of the walk from one call to the next, so the first and next
  // calls must share it. A false answer ends the walk, and a node with no shown children gives an
  // empty list.
  std::vector<std::string> aTitles;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = tree.GetFirstChildItem(node, child, nCursor); bMore;
       bMore = tree.GetNextChildItem(node, child, nCursor))
    aTitles.push_back(child->GetTreeTxt().ToUTF8String());
  return aTitles;
}

// The node comes from the factory and not from the tree, so it can be one for which the tree has
// no item yet.
CNodePtr StreamNode(TDemoRepos& t, unsigned int nID)
{
  return static_cast<CNodePtr>(t.pFactory->GetStreamNode(nID));
}

// The shown child of that title, or an empty handle.
CNodePtr ChildNamed(VWX::CStreamSelectionTree& tree, CNodePtr node, const char* pszTitle)
{
  // The text must match exactly, case included, and the first match in the tree's order wins.
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = tree.GetFirstChildItem(node, child, nCursor); bMore;
       bMore = tree.GetNextChildItem(node, child, nCursor))
    if (child->GetTreeTxt().ToUTF8String() == pszTitle)
      return child;
  return CNodePtr();
}

// Selects a child by its title and checks that the selection arrived. A failed ASSERT leaves only
// this helper; the calling test goes on.
void SelectShown(CStreamAndStreamFolderTreeCtrl& tree, CNodePtr parent, const char* pszTitle)
{
  // The root is left alone because wxWidgets does not allow a hidden root to be expanded, and its
  // children are shown anyway. Another parent has to be open before its child is selected.
  if (tree.FindItem(parent) != tree.GetRootItem())
    tree.ExpandNode(parent);
  CNodePtr child = ChildNamed(tree, parent, pszTitle);
  ASSERT_TRUE(child) << pszTitle;
  tree.SelectNode(child);
  // The casts compare the node objects behind the two handles.
  ASSERT_EQ(static_cast<VWX::CNode*>(tree.GetSelectedNode()), static_cast<VWX::CNode*>(child)) << pszTitle;
}

TEST(StreamSelectionTreeGuiTest, TheFlagsChooseTheNodeKindsShown)
{
  WithSolutions([](TDemoRepos& t) {
    // The demo repository's top level: its streams and the "releases" folder.
    const std::vector<std::string> aDemoTop = {"demo",         "demo_dev",      "demo_test",   "releases",
                                               "compare_left", "compare_right", "demo_release"};
    // One flag value with the children expected below the top level, the releases folder and the
    // demo_dev stream.
    struct TCase
    {
      uint32_t nFlags;
      std::vector<std::string> aTop, aReleases, aDemoDev;
    } aCases[] = {
      {0x0004, aDemoTop, {"demo_rel", "archive"}, {}},
      {0x0008, {"releases"}, {"archive"}, {"dir"}},
      {0x000C, aDemoTop, {"demo_rel", "archive"}, {"dir"}},
      {0x0804, aDemoTop, {"demo_rel", "archive"}, {"a.sln"}},
    };
    for (const TCase& test : aCases)
    {
      // Each case builds its own tree, which is destroyed at the end of the loop body before the
      // next flags are tried.
      TTab tab(t, test.nFlags);
      CNodePtr streams = tab->GetNode();
      EXPECT_EQ(Shown(*tab.pTree, streams), test.aTop) << test.nFlags;
      // The walk is asked about nodes that were never expanded, so the answer depends on the flags
      // and not on which items are open.
      EXPECT_EQ(Shown(*tab.pTree, StreamNode(t, RELEASES)), test.aReleases) << test.nFlags;
      EXPECT_EQ(Shown(*tab.pTree, StreamNode(t, DEMO_DEV)), test.aDemoDev) << test.nFlags;
      EXPECT_EQ(ChildItemTexts(*tab.pTree, tab->GetRootItem()), test.aTop)
        << "the hidden root's children form the top level";
      EXPECT_TRUE(tab->HasFlag(wxTR_HIDE_ROOT)) << test.nFlags;
    }
    struct TName
    {
      // The extension must be lower case, stand at the end and follow at least one character:
      // "A.SLN" fails the first, "a.sln.txt" the second and ".sln" the third.
      const wchar_t* pszName;
      bool bSolution;
    } aNames[] = {{L"a.sln", true}, {L"A.SLN", false}, {L".sln", false}, {L"a.sln.txt", false}, {L"x.sln", true}};
    for (const TName& name : aNames)
      EXPECT_EQ(VWX::CStreamSelectionTree::IsSolutionName(name.pszName), name.bSolution) << wxString(name.pszName);
    // These flags differ from the first case by the lowest bit alone, and that bit brings the root
    // item into view.
    TTab shown(t, 0x0005);
    EXPECT_FALSE(shown->HasFlag(wxTR_HIDE_ROOT));
    EXPECT_EQ(shown->GetItemText(shown->GetRootItem()).utf8_string(), "Streams") << "the root item is shown";
    EXPECT_EQ(ChildItemTexts(*shown.pTree, shown->GetRootItem()),
              aDemoTop);
  });
}

TEST(StreamSelectionTreeGuiTest, ASelectionAnswersOrIsRefusedWithItsMessage)
{
  WithSolutions([](TDemoRepos& t) {
    VCM::CFilePath recommended, folder;
    VCM::CString strName, strSolution;
    // Start values that match no expected answer, so an argument left untouched can be told from
    // one set to 0 or to a real ID.
    unsigned int nStream = 99, nItem = 98, nFolder = 97;
    {
      TTab tab(t, 0x000C);
      SelectShown(*tab.pTree, tab->GetNode(), "releases");
      EXPECT_EQ(tab->GetSelectedStreamID(), RELEASES) << "a stream folder answers its own ID";
      EXPECT_EQ(tab->GetSelectedDisplayName(), VCM::CString(L"releases"));
      // The probe's record adds up over calls, so it is cleared before each group whose boxes are
      // counted.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      EXPECT_FALSE(tab->GetSelectedStream(nStream, nItem, nFolder, folder));
      EXPECT_EQ(nStream, 99u) << "a refusal leaves the arguments";
      EXPECT_FALSE(tab->GetSelection(recommended, strName, folder, true, strSolution, false));
      // Both refused calls showed a box: GetSelectedStream without being asked, GetSelection
      // because its fourth argument was true.
      EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{NO_STREAM, NO_STREAM}));
      EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>(2, wxOK | wxICON_EXCLAMATION | wxCENTRE)));
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_FALSE(tab->GetSelection(recommended, strName, folder, false, strSolution, false));
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << "no box unless asked";

      SelectShown(*tab.pTree, StreamNode(t, DEMO_DEV), "dir");
      // A folder inside a stream answers the ID of the stream that holds it, while the display
      // name is the folder's own.
      EXPECT_EQ(tab->GetSelectedStreamID(), DEMO_DEV);
      EXPECT_EQ(tab->GetSelectedDisplayName(), VCM::CString(L"dir"));
      ASSERT_TRUE(tab->GetSelectedStream(nStream, nItem, nFolder, folder));
      EXPECT_EQ(nStream, DEMO_DEV);
      EXPECT_EQ(nItem, 98u) << "the project item is the projects tab's";
      EXPECT_NE(nFolder, 0u);
      EXPECT_EQ(folder.GeneratePath(), VCM::CString(L"dir"));
      ASSERT_TRUE(tab->GetSelection(recommended, strName, folder, true, strSolution, false));
      // The name and the recommended path are built from the stream: "dir" is selected, but both
      // end in demo_dev.
      EXPECT_EQ(strName, VCM::CString(L"demo_dev"));
      EXPECT_EQ(recommended.GeneratePath(L'/', true), VCM::CString(t.strHome + "/kolvex-workspaces/demo/demo_dev"));
    }
    // A file in normal mode: its folder and its name.
    TTab files(t, 0x0804);
    SelectShown(*files.pTree, StreamNode(t, DEMO_DEV), "a.sln");
    EXPECT_EQ(files->GetSelectedDisplayName(), VCM::CString()) << "a file has no display name";
    ASSERT_TRUE(files->GetSelectedStream(nStream, nItem, nFolder, folder));
    // The earlier folder selection left a nonzero ID here, so 0 shows that the call wrote it: the
    // file lies directly in the stream's root.
    EXPECT_EQ(nFolder, 0u);
    EXPECT_TRUE(folder.IsEmpty());
    ASSERT_TRUE(files->GetSelection(recommended, strName, folder, true, strSolution, true));
    EXPECT_EQ(strSolution, VCM::CString(L"a.sln"));
    EXPECT_TRUE(folder.IsEmpty()) << "the stream's root folder";
    EXPECT_EQ(strName, VCM::CString(L"demo_dev"));

    // Solution mode on a stream: one solution, two, none.
    struct TCase
    {
      unsigned int nStream;
      bool bAnswer;
      std::vector<std::string> aBoxes;
      const wchar_t* pszSolution;
    } aCases[] = {
      {DEMO_DEV, true, {}, L"a.sln"}, {DEMO_TEST, false, {TWO_SOLUTIONS}, L""}, {1, false, {NO_SOLUTION}, L""}};
    for (const TCase& test : aCases)
    {
      // An empty folder path selects the stream itself and not something below it.
      ASSERT_TRUE(files->SetSelection(test.nStream, VCM::CFilePath())) << test.nStream;
      CProbe::Record().aMessageBoxes.clear();
      // Without this reset the "a.sln" found in demo_dev would still be there when demo_test is
      // expected to give an empty text.
      strSolution = VCM::CString();
      EXPECT_EQ(files->GetSelection(recommended, strName, folder, true, strSolution, false), test.bAnswer)
        << test.nStream;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, test.aBoxes) << test.nStream;
      EXPECT_EQ(strSolution, VCM::CString(test.pszSolution)) << test.nStream;
    }
    CProbe::Record().aMessageBoxes.clear();
    SelectShown(*files.pTree, files->GetNode(), "releases");
    EXPECT_FALSE(files->GetSelection(recommended, strName, folder, true, strSolution, false));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{NO_SOLUTION}) << "a stream folder";
  });
}

TEST(StreamSelectionTreeGuiTest, WalksAndPreselectionsOpenTheTreeAsFarAsTheyGo)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    TTab tab(t, 0x000C);
    CNodePtr dev = StreamNode(t, DEMO_DEV);
    // SelectFolderPath moves the handle it is given, so the walk gets a copy and dev keeps the
    // starting point.
    CNodePtr node = dev;
    EXPECT_TRUE(tab->SelectFolderPath(node, VCM::CFilePath()));
    EXPECT_EQ(static_cast<VWX::CNode*>(node), static_cast<VWX::CNode*>(dev)) << "an empty path stays";
    // The walk takes one path part at a time: "dir" is found and becomes the node, "missing" is
    // not, so the answer is false with the node left at "dir".
    EXPECT_FALSE(tab->SelectFolderPath(node, VCM::CFilePath(L"dir/missing")));
    ASSERT_EQ(node.GetType(), VWX::NODE_TYPE_STREAM_FOLDER);
    EXPECT_EQ(node->GetTitle(), VCM::CString(L"dir")) << "the walk ends at the first item's folder";
    // The failed walk left node on "dir", so it has to start from the stream again.
    node = dev;
    EXPECT_FALSE(tab->SelectFolderPath(node, VCM::CFilePath(L"DIR"))) << "titles match in exact case";
    // demo_old lies two closed folders deep at this point. Even the empty path, which succeeds for
    // demo_dev, is refused here, so this must run before the preselection of demo_old below opens
    // those folders.
    CNodePtr outside = StreamNode(t, DEMO_OLD);
    EXPECT_FALSE(tab->SelectFolderPath(outside, VCM::CFilePath())) << "a node the tree has no item for";

    EXPECT_TRUE(tab->SetSelection(DEMO_DEV, VCM::CFilePath(L"dir/sub")));
    EXPECT_EQ(tab->GetSelectedDisplayName(), VCM::CString(L"sub"));
    EXPECT_FALSE(tab->SetSelection(0u, VCM::CFilePath()));
    EXPECT_FALSE(tab->GetSelection().IsOk()) << "stream 0 clears the selection";
    EXPECT_FALSE(tab->SetSelection(999u, VCM::CFilePath())) << "a stream the server lacks";

    ASSERT_TRUE(tab->SetSelection(DEMO_OLD, VCM::CFilePath()));
    EXPECT_EQ(tab->GetSelectedStreamID(), DEMO_OLD);
    for (unsigned int nHolder : {RELEASES, ARCHIVE})
      EXPECT_TRUE(tab->IsExpanded(tab->FindItem(StreamNode(t, nHolder)))) << nHolder;
    EXPECT_TRUE(tab->SetSelection(VCM::CFilePath(L"/demo/demo_dev"), VCM::CFilePath(L"dir")))
      << "the repository path form";
    EXPECT_EQ(tab->GetSelectedDisplayName(), VCM::CString(L"dir"));

    // A folder the enumeration lists inside itself: the preselection ends.
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    VRO::TStream archive;
    ASSERT_TRUE(view->GetStreamEnum()->GetByID(ARCHIVE, archive));
    // With archive as its own parent, following the parents of demo_old goes 7, 6, 6 and so on
    // without end, so the preselection has to notice the loop and give up. The changed record
    // stays in the enumeration, which is why this comes last.
    archive.nParentID = ARCHIVE;
    view->GetStreamEnum()->UpdateRec(archive);
    EXPECT_FALSE(tab->SetSelection(DEMO_OLD, VCM::CFilePath()));
  });
}

// A click on an item and a key press, each as the window would get them.
void ClickAndKey(wxTreeCtrl& tree, wxTreeItemId item)
{
  wxRect rect;
  // The rectangle covers the label only. wxWidgets gives none for an item that is not visible, and
  // the ASSERT then stops before a click at a meaningless place.
  ASSERT_TRUE(tree.GetBoundingRect(item, rect, true));
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  // Two pixels into the label and halfway down it: a label 20 pixels high is hit at 10.
  down.SetPosition(rect.GetPosition() + wxPoint(2, rect.GetHeight() / 2));
  down.SetEventObject(&tree);
  down.m_leftDown = true;
  // ProcessEvent runs the handlers before it returns, so the caller can check the selection
  // without running an event loop.
  tree.GetEventHandler()->ProcessEvent(down);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(down.GetPosition());
  up.SetEventObject(&tree);
  tree.GetEventHandler()->ProcessEvent(up);
  wxKeyEvent key(wxEVT_KEY_DOWN);
  key.m_keyCode = WXK_DOWN;
  key.SetEventObject(&tree);
  tree.GetEventHandler()->ProcessEvent(key);
}

TEST(StreamSelectionTreeGuiTest, TheInputLockIgnoresTheUserButNotThePreselection)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    struct TCase
    {
      // The two values differ only in the bit 0x2000, so a different outcome comes from that bit.
      uint32_t nFlags;
      bool bMoved;
    } aCases[] = {{0x0004, true}, {0x2004, false}};
    for (const TCase& test : aCases)
    {
      TTab tab(t, test.nFlags);
      MainWindow().Layout();
      // Starts on a stream other than the one clicked, so an accepted click has to change the
      // selection.
      ASSERT_TRUE(tab->SetSelection(1u, VCM::CFilePath()));
      const wxTreeItemId first = tab->GetSelection();
      ClickAndKey(*tab.pTree, tab->FindItem(StreamNode(t, DEMO_DEV)));
      // Checked once after both the click and the key, so with the lock on neither may have moved
      // the selection.
      EXPECT_EQ(tab->GetSelection() != first, test.bMoved) << test.nFlags;
      EXPECT_TRUE(tab->SetSelection(DEMO_OLD, VCM::CFilePath())) << test.nFlags;
      EXPECT_EQ(tab->GetSelectedStreamID(), DEMO_OLD) << test.nFlags;
    }
  });
}

// The tree over test nodes: no repository needed for the walk.
class CBareSelectionTree : public VWX::CStreamSelectionTree
{
public:
  CBareSelectionTree(CNodePtr root, uint32_t nFlags)
    : VWX::CStreamSelectionTree(&MainWindow(), VWX::CPerspectivePtr(), root, nullptr, nFlags)
  {
  }
  // The test only walks children and preselects nothing, so both forms just answer false.
  bool SetSelection(const unsigned int&, const VCM::CFilePath&) override { return false; }
  bool SetSelection(const VRO::TStreamData&, const VCM::CFilePath&) override { return false; }
};

TEST(StreamSelectionTreeGuiTest, AHundredThousandHiddenChildrenAreSkippedToTheShownOne)
{
  CGuiHome tHome;
  RunInFullClient([] {
    // A walk that called itself once for each hidden child would be 100000 calls deep before it
    // reached the shown one.
    const int HIDDEN = 100000;
    // aNodes owns the hidden nodes and aChildren only points at them. The nodes are allocated
    // singly, so their addresses stay valid while the vector grows.
    std::vector<std::unique_ptr<CTestNode>> aNodes;
    CTestNode root(L"root");
    std::vector<VWX::CNode*> aChildren;
    for (int n = 0; n < HIDDEN; ++n)
    {
      aNodes.push_back(std::make_unique<CTestNode>(L"hidden"));
      aChildren.push_back(aNodes.back().get());
    }
    CTestNode shown(L"shown", 0, VWX::NODE_TYPE_STREAMS);
    aChildren.push_back(&shown);
    root.Populate(aChildren);
    for (uint32_t nFlags : {0x0004u, 0x0804u})
    {
      // Initialise is not called: the walk is asked about the nodes directly and needs no filled
      // tree.
      CBareSelectionTree* pTree = new CBareSelectionTree(CNodePtr(&root), nFlags);
      EXPECT_EQ(Shown(*pTree, CNodePtr(&root)), std::vector<std::string>{"shown"}) << nFlags;
      pTree->Destroy();
    }
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
