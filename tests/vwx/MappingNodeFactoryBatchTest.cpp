// The new nodes of one listing wait for their caches and enter them in one
// merge when the listing ends; meanwhile the getters and lookups find
// them, and a node removed meanwhile leaves like any other.

#include "MappingFolderListingFixture.h"
#include "VROFile.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingFileNode.h"

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MappingFolderListingFixture;

class MappingNodeFactoryBatchTest : public MappingFolderListingFixture
{
protected:
  CNode* File(uint32_t nID)
  {
    VRO::TFile file;
    file.nID = nID;
    file.strName = L"f";
    return static_cast<CNode*>(static_cast<CMappingFileNode*>(
      m_pFactory->GetMappingFileNode(file, 1, VCM::CFilePath(L"f"), true)));
  }
};

TEST_F(MappingNodeFactoryBatchTest, WaitingNodesAreFoundAndKeptOnceTheBatchEnds)
{
  CNode* pFirst = nullptr;
  CNode* pClient = nullptr;
  {
    const CMappingNodeFactory::CListingBatch outer(m_pFactory.get());
    {
      const CMappingNodeFactory::CListingBatch inner(m_pFactory.get());
      pFirst = File(50);
      EXPECT_FALSE(m_pFactory->IsEmpty());
    }
    EXPECT_EQ(File(50), pFirst) << "the same node while it waits";
    EXPECT_EQ(static_cast<CNode*>(m_pFactory->FindMappingFileNode(50)), pFirst);
    pClient = static_cast<CNode*>(
      static_cast<CMappingClientFileNode*>(m_pFactory->GetMappingClientFileNode(VCM::CFilePath(L"z.txt"))));
    for (uint32_t nID = 100; nID > 60; --nID)
      File(nID);
  }
  EXPECT_EQ(File(50), pFirst);
  EXPECT_EQ(static_cast<CNode*>(m_pFactory->FindMappingFileNode(50)), pFirst);
  EXPECT_EQ(static_cast<CNode*>(static_cast<CMappingClientFileNode*>(
              m_pFactory->GetMappingClientFileNode(VCM::CFilePath(L"z.txt")))),
            pClient);
  for (uint32_t nID = 61; nID <= 100; ++nID)
    EXPECT_NE(static_cast<CNode*>(m_pFactory->FindMappingFileNode(nID)), nullptr) << nID;
}

TEST_F(MappingNodeFactoryBatchTest, ANodeRemovedWhileItWaitsLeavesItsCache)
{
  m_pFactory->GetMappingNode();
  const CMappingNodeFactory::CListingBatch batch(m_pFactory.get());
  CNode* pNode = File(70);
  File(71);
  m_pFactory->RemoveNode(pNode);
  EXPECT_EQ(static_cast<CNode*>(m_pFactory->FindMappingFileNode(70)), nullptr);
  EXPECT_NE(static_cast<CNode*>(m_pFactory->FindMappingFileNode(71)), nullptr);
  EXPECT_NE(File(70), nullptr) << "made anew";
}

TEST_F(MappingNodeFactoryBatchTest, AListingThatThrowsStillKeepsWhatItMade)
{
  CNode* pNode = nullptr;
  try
  {
    const CMappingNodeFactory::CListingBatch batch(m_pFactory.get());
    pNode = File(80);
    throw std::runtime_error("part-way");
  }
  catch (const std::runtime_error&)
  {
  }
  EXPECT_EQ(static_cast<CNode*>(m_pFactory->FindMappingFileNode(80)), pNode);
}

} // namespace
} // namespace KOLVEX
