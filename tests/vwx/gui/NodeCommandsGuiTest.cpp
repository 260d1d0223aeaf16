// Copy, cut and paste through the main frame's copy buffer: one node, a
// selection of several rows, and which node fills a selection's menu.

#include "GuiHarness.h"
#include "TestNode.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXMainFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;
using TEST::MainFrameBase;
using TEST::MainWindow;
using TEST::NodeNames;
using TEST::RunInFullClient;
using TEST::TCallLog;

// GetCopyNodes overwrites bCut, so the caller's earlier value is lost; the names come back in the
// buffer's order, which the tests compare exactly.
std::vector<std::string> Buffer(bool& bCut)
{
  VCM::CArray<CNodePtr> aNodes;
  MainFrameBase().GetCopyNodes(aNodes, bCut);
  return NodeNames(aNodes);
}

TEST(NodeCommandsGuiTest, CopyAndCutFillTheBufferPasteNeedsIt)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const unsigned int STYLE = CNode::STYLE_CAN_COPY | CNode::STYLE_CAN_CUT | CNode::STYLE_CAN_PASTE;
    CTestNode node(L"n", STYLE), other(L"o", CNode::STYLE_CAN_COPY);
    // The buffer belongs to the main frame, not to a node, so whatever it holds is dropped first;
    // otherwise the refusal below would prove nothing.
    MainFrameBase().EmptyCopyNodes();
    EXPECT_FALSE(node.OnTreeUpdateUI(CMD_PASTE)) << "nothing to paste";
    // Starts true so that the false expected after the copy must have been written by
    // GetCopyNodes.
    bool bCut = true;
    EXPECT_TRUE(node.OnTreeCmd(CMD_COPY, CPerspectivePtr()));
    EXPECT_EQ(Buffer(bCut), std::vector<std::string>{"n"});
    EXPECT_FALSE(bCut);
    EXPECT_TRUE(node.OnTreeUpdateUI(CMD_PASTE));
    // The buffer holds n by now, so the refusal comes from the style of other, which lacks
    // STYLE_CAN_PASTE.
    EXPECT_FALSE(other.OnListUpdateUI(CMD_PASTE)) << "a node that takes no paste";
    EXPECT_TRUE(other.OnListCmd(CMD_CUT, CPerspectivePtr()));
    EXPECT_EQ(Buffer(bCut), std::vector<std::string>{"o"});
    EXPECT_TRUE(bCut);
    EXPECT_TRUE(node.OnTreeCmd(CMD_PASTE, CPerspectivePtr()));
    // The nodes live on the stack, so the buffer is emptied while they still exist.
    MainFrameBase().EmptyCopyNodes();
  });
}

TEST(NodeCommandsGuiTest, ASelectionIsCopiedOrCutWholeAndItsListRedrawn)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CTestNode list(L"list"), a(L"a"), b(L"b"), c(L"c");
    VCM::CArray<CNodePtr> aSelection;
    for (CNode* pNode : {&a, &b, &c})
      aSelection.Add(CNodePtr(pNode));
    bool bCut = true;
    // The command goes to list, but the nodes taken are those of the selection; list itself does
    // not enter the buffer.
    EXPECT_TRUE(list.OnListMultiCmd(CMD_COPY, aSelection, CPerspectivePtr()));
    EXPECT_EQ(Buffer(bCut), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(bCut);
    EXPECT_EQ(list.Log().Count("SetDirty list 1"), 1);
    EXPECT_EQ(a.Log().Count("SetDirty a 0"), 1) << "the buffer redraws its nodes";
    EXPECT_TRUE(list.OnListMultiCmd(CMD_CUT, aSelection, CPerspectivePtr()));
    EXPECT_EQ(Buffer(bCut).size(), 3u);
    EXPECT_TRUE(bCut);
    // The log is not cleared between the commands: one redraw from the copy and one from the cut
    // make two.
    EXPECT_EQ(list.Log().Count("SetDirty list 1"), 2);
    MainFrameBase().EmptyCopyNodes();
  });
}

TEST(NodeCommandsGuiTest, ASelectionsMenuIsFilledByItsFirstNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TCallLog log;
    CTestNode list(L"list"), a(L"a"), b(L"b");
    for (CTestNode* pNode : {&list, &a, &b})
      pNode->ShareLog(&log);
    CCommonMenu tMenu(&MainWindow(), false, false, true);
    list.PopulateMultiListMenu(tMenu, VCM::CArray<CNodePtr>());
    EXPECT_TRUE(log.aCalls.empty());
    VCM::CArray<CNodePtr> aSelection;
    aSelection.Add(CNodePtr(&a));
    aSelection.Add(CNodePtr(&b));
    list.PopulateMultiListMenu(tMenu, aSelection);
    // The whole log is compared, so a single entry for a means that neither b nor list logged a
    // call.
    EXPECT_EQ(log.aCalls, std::vector<std::string>{"PopulateListMenu a"});
  });
}

} // namespace
} // namespace KOLVEX
