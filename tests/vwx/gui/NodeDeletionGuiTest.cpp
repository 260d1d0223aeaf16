// Deferred node deletion in the full client: a node queued by Delete()
// stays usable until the application's next idle pass, which hands it to
// its factory, or deletes it, and takes along the children no other node
// holds; a child kept by another parent keeps no entry for the node gone.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "TestNode.h"
#include "VWXNodePtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CTestNode;
using TEST::NodeNames;
using TEST::CTestNodeFactory;
using VWX::CNode;
using VWX::CNodePtr;

TEST(NodeDeletionGuiTest, TheIdlePassDeletesANodeOrHandsItToItsFactoryOnce)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    bool bPlainGone = false;
    CTestNode* pPlain = new CTestNode(L"plain");
    pPlain->SetGone(&bPlainGone);
    CTestNodeFactory tFactory;
    bool bOwnedGone = false;
    CTestNode* pOwned = new CTestNode(L"owned", 0, CTestNode::DEFAULT_TYPE, &tFactory);
    pOwned->SetGone(&bOwnedGone);
    const uint32_t nOwnedID = pOwned->GetNodeID();

    pPlain->Delete();
    pOwned->Delete();
    EXPECT_FALSE(bPlainGone);
    EXPECT_FALSE(bOwnedGone);
    EXPECT_EQ(tFactory.nRemoved, 0);
    TEST::Idle();
    EXPECT_TRUE(bPlainGone) << "a node without a factory deletes itself";
    EXPECT_TRUE(bOwnedGone);
    EXPECT_EQ(tFactory.nRemoved, 1);
    EXPECT_EQ(tFactory.aRemovedIDs, std::vector<uint32_t>{nOwnedID});
    TEST::Idle();
    EXPECT_EQ(tFactory.nRemoved, 1) << "a node is handed back once";
  });
}

TEST(NodeDeletionGuiTest, AQueuedNodeIsReadAndRefreshedUntilThePass)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    bool bGone = false, bChildGone = false;
    CTestNode* pNode = new CTestNode(L"queued");
    CTestNode* pChild = new CTestNode(L"child");
    pNode->SetGone(&bGone);
    pChild->SetGone(&bChildGone);
    pNode->SetPlannedChildren({pChild});
    pNode->Delete();
    EXPECT_EQ(pNode->GetTitle(), "queued");
    pNode->Refresh(0, true, false);
    EXPECT_EQ(pNode->Log().Count("Refresh queued 0 1 0"), 1);
    EXPECT_EQ(pNode->GetChildCount(), 1);
    EXPECT_EQ(pNode->GetStatusText(), "1 Items");
    EXPECT_EQ(pChild->GetToolTipTxt(), "queued/child");
    EXPECT_FALSE(bGone);
    TEST::Idle();
    EXPECT_TRUE(bGone);
    EXPECT_TRUE(bChildGone) << "the child its refresh made goes with it";
  });
}

// Read after the pass, the surviving child's walks reach only live nodes:
// a parent entry left behind would lead them into the node gone.
TEST(NodeDeletionGuiTest, AChildOfTwoParentsSurvivesWithTheOtherOneOnly)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    bool bParentGone = false, bOnlyGone = false, bSharedGone = false;
    CTestNode* pParent = new CTestNode(L"parent");
    CTestNode* pOnly = new CTestNode(L"A");
    CTestNode* pShared = new CTestNode(L"B");
    CTestNode tOther(L"other");
    pParent->SetGone(&bParentGone);
    pOnly->SetGone(&bOnlyGone);
    pShared->SetGone(&bSharedGone);
    pParent->AddChild(pShared);
    pParent->AddChild(pOnly);
    tOther.AddChild(pShared);
    ASSERT_EQ(NodeNames(pShared->GetParents()), (std::vector<std::string>{"parent", "other"}));

    pParent->Delete();
    TEST::Idle();
    EXPECT_TRUE(bParentGone);
    EXPECT_TRUE(bOnlyGone) << "a child no other node holds goes in the same pass";
    ASSERT_FALSE(bSharedGone);
    EXPECT_EQ(NodeNames(pShared->GetParents()), std::vector<std::string>{"other"});
    EXPECT_TRUE(pShared->IsChildOf(CNodePtr(&tOther), 999999));
    VCM::CArray<CNodePtr> aAll;
    pShared->GetAllParents(aAll);
    EXPECT_EQ(NodeNames(aAll), (std::vector<std::string>{"other", "B"}));
    EXPECT_EQ(pShared->GetToolTipTxt(), "other/B");
    EXPECT_EQ(tOther.GetChildCount(), 1);

    tOther.RemoveChild(pShared);
    delete pShared;
  });
}

// A long queue in which nodes are queued twice, and some go by other means
// before the pass: each node is deleted once, in queue order, and the
// pass leaves nothing queued behind for the next one.
TEST(NodeDeletionGuiTest, TwiceQueuedAndAlreadyGoneNodesAreDeletedOnce)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    constexpr int COUNT = 3000;
    std::vector<CTestNode*> apNodes;
    std::unique_ptr<bool[]> abGone(new bool[COUNT]());
    for (int i = 0; i < COUNT; ++i)
    {
      apNodes.push_back(new CTestNode(std::to_wstring(i).c_str()));
      apNodes.back()->SetGone(&abGone[i]);
    }
    for (int i = 0; i < COUNT; ++i)
      apNodes[i]->Delete();
    for (int i = 0; i < COUNT; i += 3)
      apNodes[i]->Delete();
    for (int i = 1; i < COUNT; i += 3)
      delete apNodes[i];
    for (int i = 0; i < COUNT; ++i)
      EXPECT_EQ(abGone[i], i % 3 == 1) << i;
    TEST::Idle();
    for (int i = 0; i < COUNT; ++i)
      EXPECT_TRUE(abGone[i]) << i;

    bool bLater = false;
    CTestNode* pLater = new CTestNode(L"later");
    pLater->SetGone(&bLater);
    pLater->Delete();
    TEST::Idle();
    EXPECT_TRUE(bLater) << "the queue takes new nodes after a long pass";
  });
}

} // namespace
} // namespace KOLVEX
