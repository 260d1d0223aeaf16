// The node factories' base: which connection factory each answers, how
// each takes a node back, and the component nodes' numbers and walks.

#include "TestNode.h"
#include "VROFile.h"
#include "VRWWorkspace.h"
#include "VWXComponentNode.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXLinkedComponentNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace KOLVEX {
namespace {

using namespace VWX;

// The answer comes from up the chain: a mapping factory reaches the connection factory through its
// repository factory, and the connection factory answers itself. The server factory stands above
// the connections and gives nullptr, as does a factory whose parent is null.
TEST(NodeFactories, EachAnswersTheConnectionFactoryItBelongsTo)
{
  CServerNodeFactory tServers;
  CConnectionNodeFactory tConnection(&tServers);
  CReposNodeFactory tRepos(&tConnection, nullptr);
  CReposNodeFactory tOrphanRepos(nullptr, nullptr);
  CMappingNodeFactory tMapping(&tRepos, VRW::CWorkspacePtr());
  CMappingNodeFactory tOrphanMapping(nullptr, VRW::CWorkspacePtr());
  const std::pair<CNodeFactory*, CConnectionNodeFactory*> aRows[] = {
    {&tServers, nullptr},     {&tConnection, &tConnection}, {&tRepos, &tConnection},
    {&tOrphanRepos, nullptr}, {&tMapping, &tConnection},    {&tOrphanMapping, nullptr},
  };
  // The row number in the message is the distance of the element from the start of the table.
  for (const auto& row : aRows)
    EXPECT_EQ(row.first->GetConnectionFactory(), row.second) << "row " << (&row - aRows);
}

TEST(NodeFactories, TheServerFactoryMakesAFreshSingletonAfterADeletion)
{
  CServerNodeFactory tServers;
  CNodePtr guide(tServers.GetGettingStartedMergeNode());
  EXPECT_EQ(guide->GetNodeFactory(), &tServers);
  // The handle does not keep its node alive, so guide must not be used after this call.
  guide->Delete();
  CNodePtr fresh(tServers.GetGettingStartedMergeNode());
  // Only presence and type are checked. Comparing addresses would prove nothing, because the
  // allocator may hand out the same memory again.
  EXPECT_NE(static_cast<CNode*>(fresh), nullptr) << "a fresh node is made";
  EXPECT_EQ(fresh.GetType(), NODE_TYPE_GETTING_STARTED_MERGE);
}

TEST(NodeFactories, RepositoryKeepsItsNodeAndWorkspaceFactoryForgetsItsNodes)
{
  CConnectionNodeFactory tConnection(nullptr);
  CReposNodeFactory tRepos(&tConnection, nullptr);
  CReposNode* pRepos = static_cast<CReposNode*>(tRepos.GetReposNode());
  EXPECT_EQ(pRepos->GetNodeFactory(), &tRepos);
  // Kept before the deletion for comparison afterwards. Node ids are not reused, so an equal id
  // shows that it is the same node and not a replacement.
  const uint32_t nFirst = pRepos->GetNodeID();
  pRepos->Delete();
  EXPECT_EQ(tRepos.GetReposNode()->GetNodeID(), nFirst) << "the repository node stays until its factory goes";

  // The root keeps the factory alive once the file has gone.
  CMappingNodeFactory tMapping(&tRepos, VRW::CWorkspacePtr());
  tMapping.GetMappingNode();
  VRO::TFile tFile;
  tFile.nID = 4;
  tFile.strName = L"a.c";
  const VCM::CFilePath tPath(L"a.c");
  // The last argument decides what happens when the factory holds no node for the file: true makes
  // one, while false, used after the deletion below, gives an empty handle.
  CMappingFileNodePtr file = tMapping.GetMappingFileNode(tFile, 4, tPath, true);
  CNode* pFile = static_cast<CMappingFileNode*>(file);
  ASSERT_NE(pFile, nullptr);
  EXPECT_EQ(pFile->GetType(), NODE_TYPE_MAPPING_FILE);
  EXPECT_EQ(pFile->GetNodeFactory(), &tMapping);
  pFile->Delete();
  EXPECT_EQ(static_cast<CMappingFileNode*>(tMapping.GetMappingFileNode(tFile, 4, tPath, false)), nullptr);
}

// The caches a stream factory keeps of component nodes: one by component,
// one by parent component and component.
class CComponentCaches : public CNodeFactory
{
public:
  // The map entry is what later frees the node, so use each component number once per cache
  // object.
  CComponentNode* Component(uint32_t nID, const wchar_t* pszName)
  {
    CComponentNode* pNode = new CComponentNode(this, Record(nID), pszName);
    mapComponents[nID] = pNode;
    return pNode;
  }
  // The node is put below its parent at once, because RemoveNode reads the parent's component to
  // rebuild the key. Component 2 below component 1 is stored under {1, 2}.
  CLinkedComponentNode* Linked(CComponentNode* pParent, uint32_t nID, const wchar_t* pszName)
  {
    CLinkedComponentNode* pNode = new CLinkedComponentNode(this, Record(nID), pszName);
    pParent->AddChild(pNode);
    mapLinked[{pParent->GetComponent().nID, nID}] = pNode;
    return pNode;
  }
  static VRO::TComponent Record(uint32_t nID)
  {
    VRO::TComponent tComponent;
    tComponent.nID = nID;
    return tComponent;
  }

  // Called when a node is deleted. The node type is tested first because ToComponentNode accepts
  // linked nodes too: without the test, deleting a linked node would erase the plain entry with
  // the same component number.
  void RemoveNode(CNode* pNode) override
  {
    if (pNode->GetType() == NODE_TYPE_COMPONENT)
      mapComponents.erase(ToComponentNode(CNodePtr(pNode))->GetComponent().nID);
    else if (CLinkedComponentNodePtr linked{CNodePtr(pNode)}; linked.operator->() != nullptr)
      mapLinked.erase({linked->GetParentComponent().nID, linked->GetComponent().nID});
    // Comes last, since both keys are read from the node itself.
    delete pNode;
  }
  CConnectionNodeFactory* GetConnectionFactory() override { return nullptr; }

  // Deletes the nodes directly. Calling their Delete would come back through RemoveNode and erase
  // entries from the map being walked.
  ~CComponentCaches() override
  {
    for (auto& entry : mapLinked)
      delete entry.second;
    for (auto& entry : mapComponents)
      delete entry.second;
  }

  std::map<uint32_t, CComponentNode*> mapComponents;
  // The key needs both numbers, as one component can be linked below several parents. The values
  // are held as the base type of the linked nodes.
  std::map<std::pair<uint32_t, uint32_t>, CComponentNode*> mapLinked;
};

TEST(ComponentNodes, BothNumbersReadAsComponents)
{
  CComponentCaches tCaches;
  CComponentNode* pPlain = tCaches.Component(5, L"plain");
  CLinkedComponentNode* pLinked = tCaches.Linked(pPlain, 6, L"linked");
  // The literal values pin the two type numbers, so renumbering the constants fails here.
  EXPECT_EQ(pPlain->GetType(), 125);
  EXPECT_EQ(pLinked->GetType(), 126);
  EXPECT_EQ(ToComponentNode(CNodePtr(pPlain)), pPlain);
  EXPECT_EQ(ToComponentNode(CNodePtr(pLinked)), pLinked);
  // This type number belongs to neither kind of component node, so the conversion gives nullptr,
  // as it does for an empty handle.
  TEST::CTestNode other(L"other", 0, NODE_TYPE_COMPONENTS);
  EXPECT_EQ(ToComponentNode(CNodePtr(&other)), nullptr);
  EXPECT_EQ(ToComponentNode(CNodePtr()), nullptr);

  EXPECT_EQ(static_cast<CComponentNode*>(CComponentNodePtr(CNodePtr(pPlain))), pPlain);
  // Unlike ToComponentNode, each typed handle accepts a single type number, so a linked node in a
  // plain component handle reads as empty.
  EXPECT_EQ(CComponentNodePtr(CNodePtr(pLinked)).operator->(), nullptr) << "one number per handle";
  EXPECT_EQ(static_cast<CLinkedComponentNode*>(CLinkedComponentNodePtr(CNodePtr(pLinked))), pLinked);
}

// Component 2 has a node in both caches. Deleting the linked one removes the entry {1, 2} and must
// leave components 1 and 2 in the other map.
TEST(ComponentNodes, DeletingALinkedNodeLeavesTheComponentCache)
{
  CComponentCaches tCaches;
  CComponentNode* pParent = tCaches.Component(1, L"parent");
  tCaches.Component(2, L"shared");
  CLinkedComponentNode* pLinked = tCaches.Linked(pParent, 2, L"shared below parent");
  ASSERT_EQ(tCaches.mapLinked.size(), 1u);
  pLinked->Delete();
  EXPECT_TRUE(tCaches.mapLinked.empty()) << "the linked cache lets go of it";
  ASSERT_EQ(tCaches.mapComponents.count(2), 1u) << "the component node of the same component stays";
  EXPECT_EQ(tCaches.mapComponents[2]->GetType(), NODE_TYPE_COMPONENT);
  EXPECT_EQ(tCaches.mapComponents.size(), 2u);
}

// The tree is 1, then 2 below it, then 3. From the bottom node the walk meets 2 and then 1,
// starting at the parent, so 3 is not found.
TEST(ComponentNodes, WalksReadTheComponentOfALinkedParent)
{
  CComponentCaches tCaches;
  CComponentNode* pTop = tCaches.Component(1, L"top");
  CLinkedComponentNode* pMiddle = tCaches.Linked(pTop, 2, L"middle");
  CLinkedComponentNode* pBottom = tCaches.Linked(pMiddle, 3, L"bottom");
  EXPECT_EQ(pBottom->GetParentComponent().nID, 2u) << "the parent is a linked node";
  EXPECT_EQ(pMiddle->GetParentComponent().nID, 1u);
  EXPECT_TRUE(pBottom->HasComponentAncestor(CComponentCaches::Record(2)));
  EXPECT_TRUE(pBottom->HasComponentAncestor(CComponentCaches::Record(1)));
  EXPECT_FALSE(pBottom->HasComponentAncestor(CComponentCaches::Record(3))) << "the node itself is no ancestor";
  EXPECT_FALSE(pTop->HasComponentAncestor(CComponentCaches::Record(1)));

  // Node 7 hangs below a folder that hangs below component 1. The walk stops at the folder and
  // does not reach 1.
  TEST::CTestNode folder(L"folder");
  CComponentNode* pUnder = tCaches.Component(7, L"under a folder");
  folder.AddChild(pUnder);
  pTop->AddChild(&folder);
  EXPECT_FALSE(pUnder->HasComponentAncestor(CComponentCaches::Record(1))) << "only component parents are walked";
  // The folder is a local object, so both links to it are undone before it goes out of scope.
  pTop->RemoveChild(&folder);
  folder.RemoveChild(pUnder);

  // Closes a ring: the top node now has 3 as its parent, then 2, then 1 again. Looking for 3 ends
  // at the first step, but looking for 9, which is nowhere in the ring, ends only if the walk
  // notices the repetition.
  pBottom->AddChild(pTop);
  EXPECT_TRUE(pTop->HasComponentAncestor(CComponentCaches::Record(3)));
  EXPECT_FALSE(pTop->HasComponentAncestor(CComponentCaches::Record(9))) << "a cycle of links ends";
  // Opens the ring again before the caches free the nodes.
  pBottom->RemoveChild(pTop);
}

} // namespace
} // namespace KOLVEX
