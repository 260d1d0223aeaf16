// The new nodes of one listing wait for their caches and enter them in one
// merge when the listing ends; meanwhile the getters and lookups find
// them, and a node removed meanwhile leaves like any other. A changeset's
// item nodes wait the same way.

#include "MappingFolderListingFixture.h"
#include "VDBChangeItemRecord.h"
#include "VROChangeItem.h"
#include "VROFile.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingFileNode.h"

#include <map>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MappingFolderListingFixture;

// Nodes are compared by address, as CNode pointers, so "the same node" means the same object and
// not merely an equal one.
class MappingNodeFactoryBatchTest : public MappingFolderListingFixture
{
protected:
  // Name and path are fixed, so the ID alone tells one request from another. This getter makes the
  // node when there is none; a test that must not create one uses FindMappingFileNode.
  CNode* File(uint32_t nID)
  {
    VRO::TFile file;
    file.nID = nID;
    file.strName = L"f";
    return static_cast<CNode*>(
      static_cast<CMappingFileNode*>(m_pFactory->GetMappingFileNode(file, 1, VCM::CFilePath(L"f"), true)));
  }
};

TEST_F(MappingNodeFactoryBatchTest, WaitingNodesAreFoundAndKeptOnceTheBatchEnds)
{
  CNode* pFirst = nullptr;
  CNode* pClient = nullptr;
  {
    // Batches nest. The inner one ends first, and node 50, made inside it, must still be found
    // while the outer one is open.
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
    // IDs run downwards, 100 to 61, so the forty nodes arrive in the reverse of ascending order
    // and the merge cannot lean on their order of arrival.
    for (uint32_t nID = 100; nID > 60; --nID)
      File(nID);
  }
  EXPECT_EQ(File(50), pFirst);
  EXPECT_EQ(static_cast<CNode*>(m_pFactory->FindMappingFileNode(50)), pFirst);
  EXPECT_EQ(static_cast<CNode*>(
              static_cast<CMappingClientFileNode*>(m_pFactory->GetMappingClientFileNode(VCM::CFilePath(L"z.txt")))),
            pClient);
  // Looks up without creating: a node lost in the merge shows as null here, where File() would
  // hide the loss by making another.
  for (uint32_t nID = 61; nID <= 100; ++nID)
    EXPECT_NE(static_cast<CNode*>(m_pFactory->FindMappingFileNode(nID)), nullptr) << nID;
}

TEST_F(MappingNodeFactoryBatchTest, ChangesetItemNodesWaitAndAreTheSameNodesAfterwards)
{
  const auto fileItem = [&](uint32_t nID) {
    VRO::TChangeItem item;
    item.tFileID = nID;
    item.nType = VDB::TChangeItemRecord::TYPE_EDIT;
    return static_cast<CNode*>(
      static_cast<CCurrentChangesetFileItemNode*>(m_pFactory->GetCurrentChangesetFileItemNode(item)));
  };
  const auto folderItem = [&](uint32_t nID) {
    VRO::TChangeItem item;
    item.tFileID = nID;
    item.nType = VDB::TChangeItemRecord::TYPE_ADD_FOLDER;
    return static_cast<CNode*>(
      static_cast<CCurrentChangesetFolderItemNode*>(m_pFactory->GetCurrentChangesetFolderItemNode(item)));
  };
  std::map<uint32_t, CNode*> mapFiles;
  CNode* pFolder = nullptr;
  {
    const CMappingNodeFactory::CListingBatch batch(m_pFactory.get());
    // Out of key order, as a changeset's items come.
    for (uint32_t n = 0; n < 40; ++n)
      mapFiles[200 + (n * 17) % 40] = fileItem(200 + (n * 17) % 40);
    pFolder = folderItem(210);
    EXPECT_EQ(fileItem(217), mapFiles[217]) << "the same node while it waits";
    EXPECT_EQ(folderItem(210), pFolder);
    EXPECT_NE(pFolder, mapFiles[210]) << "a folder item is not a file item of the same ID";
  }
  for (const auto& entry : mapFiles)
    EXPECT_EQ(fileItem(entry.first), entry.second) << entry.first;
  EXPECT_EQ(folderItem(210), pFolder);
  // The map still holds the old pointer for 205 after this, so it must not be followed. The check
  // below asks for some node, not for a different address, since an allocator may hand a freed one
  // out again.
  m_pFactory->RemoveNode(mapFiles[205]);
  EXPECT_NE(fileItem(205), nullptr) << "made anew";
}

TEST_F(MappingNodeFactoryBatchTest, ANodeRemovedWhileItWaitsLeavesItsCache)
{
  m_pFactory->GetMappingNode();
  // Stays open to the end of the test, so the removal, both lookups and the remaking of 70 happen
  // while the nodes wait. Node 71 shows that removing its neighbour leaves it in place.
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
    // Unwinding destroys the batch before the handler runs, so its destructor is what keeps node
    // 80. The pointer is declared outside the try block to outlive it.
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
