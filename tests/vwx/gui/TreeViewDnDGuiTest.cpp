// Dragging out of a tree view and dropping onto one (the toolkit's drop
// source replaced by a runner that plays the drop target), and selections
// written as paths and restored from them.

#include "GuiHarness.h"
#include "TreeViewFixture.h"
#include "VWXMainFrame.h"
#include "VWXTreeViewDnDDropTarget.h"

#include <wx/dataobj.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTreeFixture;
using TEST::CTreeTestNode;
using TEST::MainFrameBase;
using TEST::RunInFullClient;

// Installs a drag runner for the life of the object.
class CDragRunnerScope
{
public:
  explicit CDragRunnerScope(CTreeView::TDragRunner fnRunner) { CTreeView::SetDragRunner(fnRunner); }
  ~CDragRunnerScope() { CTreeView::SetDragRunner(CTreeView::TDragRunner()); }
  CDragRunnerScope(const CDragRunnerScope&) = delete;
  CDragRunnerScope& operator=(const CDragRunnerScope&) = delete;
};

wxPoint LabelPoint(CTreeView& view, wxTreeItemId item)
{
  wxRect tLabel;
  EXPECT_TRUE(view.GetBoundingRect(item, tLabel, true));
  return tLabel.GetPosition() + wxPoint(2, tLabel.GetHeight() / 2);
}

void BeginDrag(CTreeView& view, wxTreeItemId item)
{
  wxTreeEvent tEvent(wxEVT_TREE_BEGIN_DRAG, &view, item);
  view.ProcessWindowEvent(tEvent);
}

TEST(TreeViewDnDGuiTest, ANodeNamingAFileDragsThatFileOnlyAndLeavesTheClipboard)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& file = tTree.Node(L"File", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& copied = tTree.Node(L"Copied", CNode::STYLE_TREE_LEAF);
    file.strFile = L"/tmp/some file.txt";
    file.bCanDrag = true;
    tTree.Plan(tTree.root, {&file, &copied});
    tTree.View().Populate();
    MainFrameBase().AddCopyNode(CNodePtr(&copied));

    std::vector<wxString> aFiles;
    int nFlags = -1;
    int nDrags = 0;
    CDragRunnerScope tRunner([&](wxWindow*, wxDataObject& data, int nDragFlags) {
      ++nDrags;
      nFlags = nDragFlags;
      if (wxFileDataObject* pFiles = dynamic_cast<wxFileDataObject*>(&data))
        aFiles.assign(pFiles->GetFilenames().begin(), pFiles->GetFilenames().end());
      return wxDragCopy;
    });
    BeginDrag(tTree.View(), tTree.Item(file));
    EXPECT_EQ(nDrags, 1);
    EXPECT_EQ(aFiles, std::vector<wxString>{L"/tmp/some file.txt"});
    EXPECT_EQ(nFlags, wxDrag_CopyOnly);
    ASSERT_EQ(MainFrameBase().GetCopyNodes().GetCount(), 1);
    EXPECT_EQ(static_cast<CNode*>(MainFrameBase().GetCopyNodes()[0]), &copied);

    BeginDrag(tTree.View(), tTree.Item(copied));
    EXPECT_EQ(nDrags, 1) << "a node that offers no file and no drag starts none";
  });
}

TEST(TreeViewDnDGuiTest, TheDropTargetRefusesItselfEmptySpaceAndAFailedDrop)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& moved = tTree.Node(L"Moved", CNode::STYLE_TREE_LEAF);
    CTreeTestNode& target = tTree.Node(L"Target", CNode::STYLE_TREE_LEAF);
    moved.bCanDrag = true;
    moved.bAcceptsDrop = true;
    target.bAcceptsDrop = true;
    tTree.Plan(tTree.root, {&moved, &target});
    tTree.View().Populate();
    tTree.View().Show();
    wxYield();
    auto* pTarget = dynamic_cast<CTreeViewDnDDropTarget*>(tTree.View().GetDropTarget());
    ASSERT_NE(pTarget, nullptr);

    struct TSeen
    {
      wxDragResult nOverSelf, nOverTarget, nOverEmpty, nDataTarget, nDataWorks;
      bool bDropSelf, bDropTarget, bDropEmpty;
      int nClipboard;
    } tSeen{};
    CDragRunnerScope tRunner([&](wxWindow*, wxDataObject&, int) {
      tSeen.nClipboard = MainFrameBase().GetCopyNodes().GetCount();
      const wxPoint tSelf = LabelPoint(tTree.View(), tTree.Item(moved));
      const wxPoint tOther = LabelPoint(tTree.View(), tTree.Item(target));
      const wxPoint tEmpty(tOther.x, tTree.View().GetClientSize().GetHeight() - 2);
      tSeen.nOverSelf = pTarget->OnDragOver(tSelf.x, tSelf.y, wxDragCopy);
      tSeen.bDropSelf = pTarget->OnDrop(tSelf.x, tSelf.y);
      tSeen.nOverEmpty = pTarget->OnDragOver(tEmpty.x, tEmpty.y, wxDragCopy);
      tSeen.bDropEmpty = pTarget->OnDrop(tEmpty.x, tEmpty.y);
      tSeen.nOverTarget = pTarget->OnDragOver(tOther.x, tOther.y, wxDragCopy);
      tSeen.bDropTarget = pTarget->OnDrop(tOther.x, tOther.y);
      tSeen.nDataTarget = pTarget->OnData(tOther.x, tOther.y, wxDragCopy);
      target.bDropWorks = true;
      tSeen.nDataWorks = pTarget->OnData(tOther.x, tOther.y, wxDragCopy);
      return wxDragCopy;
    });
    BeginDrag(tTree.View(), tTree.Item(moved));
    EXPECT_EQ(tSeen.nClipboard, 1) << "the dragged node is on the clipboard while the drag runs";
    EXPECT_EQ(tSeen.nOverSelf, wxDragNone);
    EXPECT_FALSE(tSeen.bDropSelf);
    EXPECT_EQ(tSeen.nOverEmpty, wxDragNone);
    EXPECT_FALSE(tSeen.bDropEmpty);
    EXPECT_EQ(tSeen.nOverTarget, wxDragCopy);
    EXPECT_TRUE(tSeen.bDropTarget);
    EXPECT_EQ(tSeen.nDataTarget, wxDragError) << "the target node did not carry the drop out";
    EXPECT_EQ(tSeen.nDataWorks, wxDragCopy);
    EXPECT_EQ(target.nDrops, 2);
    EXPECT_EQ(MainFrameBase().GetCopyNodes().GetCount(), 0) << "the drag's data object empties it as it goes";
  });
}

TEST(TreeViewDnDGuiTest, MakingAndDestroyingATreeViewKeepsACopiedNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeTestNode copied(L"Copied");
    MainFrameBase().AddCopyNode(CNodePtr(&copied));
    {
      CTreeFixture tTree(true);
      tTree.View().Populate();
      EXPECT_EQ(MainFrameBase().GetCopyNodes().GetCount(), 1);
    }
    EXPECT_EQ(MainFrameBase().GetCopyNodes().GetCount(), 1);
    MainFrameBase().EmptyCopyNodes();
  });
}

// Alpha > Beta under a hidden root, and Gamma beside Alpha.
class CPathTree
{
public:
  CPathTree() : tTree(true), alpha(tTree.Node(L"Alpha")), beta(tTree.Node(L"Beta")), gamma(tTree.Node(L"Gamma"))
  {
    tTree.Plan(tTree.root, {&alpha, &gamma});
    tTree.Plan(alpha, {&beta});
    tTree.View().Populate();
  }
  CTreeFixture tTree;
  CTreeTestNode& alpha;
  CTreeTestNode& beta;
  CTreeTestNode& gamma;
};

TEST(TreeViewDnDGuiTest, SelectionPathsAreExportedAndRestored)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CPathTree tPaths;
    CTreeView& view = tPaths.tTree.View();
    EXPECT_EQ(view.ExportSelection(), L"") << "nothing selected";
    view.ExpandNode(CNodePtr(&tPaths.alpha));
    view.SelectItem(tPaths.tTree.Item(tPaths.beta));
    EXPECT_EQ(view.ExportSelection(), L"Alpha|Beta|");
    view.SelectItem(tPaths.tTree.Item(tPaths.gamma));
    EXPECT_EQ(view.ExportSelection(), L"Gamma|");
  });
}

TEST(TreeViewDnDGuiTest, RestoringIgnoresCaseLoadsEachLevelAndStopsAtAMissingName)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CPathTree tPaths;
    CTreeView& view = tPaths.tTree.View();
    ASSERT_FALSE(tPaths.beta.IsInitialised());
    EXPECT_TRUE(view.ImportSelection(L"alpha|BETA|"));
    EXPECT_TRUE(view.GetSelection() == tPaths.tTree.Item(tPaths.beta));
    EXPECT_TRUE(tPaths.beta.IsInitialised()) << "each matched node is loaded";

    EXPECT_FALSE(view.ImportSelection(L"Alpha|Gone|"));
    EXPECT_TRUE(view.GetSelection() == tPaths.tTree.Item(tPaths.alpha));
    EXPECT_FALSE(view.ImportSelection(L""));
    EXPECT_TRUE(view.GetSelection() == tPaths.tTree.Item(tPaths.alpha)) << "an empty path selects nothing";
  });
}

// A stored path names a node by its text, which carries a count that has
// changed by the time the path is restored.
TEST(TreeViewDnDGuiTest, RestoringMatchesANameWhoseCountChanged)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(true);
    CTreeTestNode& other = tTree.Node(L"My Issues Archive");
    CTreeTestNode& counted = tTree.Node(L"My Issues (4)");
    CTreeTestNode& exact = tTree.Node(L"Views (2)");
    CTreeTestNode& named = tTree.Node(L"Views (x)");
    tTree.Plan(tTree.root, {&other, &counted, &exact, &named});
    tTree.View().Populate();
    CTreeView& view = tTree.View();
    struct
    {
      const wchar_t* pszPath;
      CTreeTestNode* pExpected;
    } aCases[] = {
      {L"My Issues (3)|", &counted}, {L"my issues|", &counted}, {L"Views (x)|", &named},
      {L"Views (2)|", &exact},       {L"Views (7)|", &exact},
    };
    for (const auto& tCase : aCases)
    {
      EXPECT_TRUE(view.ImportSelection(tCase.pszPath)) << tCase.pszPath;
      EXPECT_TRUE(view.GetSelection() == tTree.Item(*tCase.pExpected)) << tCase.pszPath;
    }
    EXPECT_FALSE(view.ImportSelection(L"Views (|")) << "only a number in brackets is a count";
    EXPECT_FALSE(view.ImportSelection(L"My Issues Archive (2) (3)|"));
  });
}

TEST(TreeViewDnDGuiTest, WithTheShownRootSelectedThePathIsEmpty)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CTreeFixture tTree(false);
    CTreeTestNode& a = tTree.Node(L"A", CNode::STYLE_TREE_LEAF);
    tTree.Plan(tTree.root, {&a});
    tTree.View().Populate();
    tTree.View().SelectItem(tTree.View().GetRootItem());
    EXPECT_EQ(tTree.View().ExportSelection(), L"");
    tTree.View().SelectItem(tTree.Item(a));
    EXPECT_EQ(tTree.View().ExportSelection(), L"A|") << "the shown root is not part of the path";
  });
}

} // namespace
} // namespace KOLVEX
