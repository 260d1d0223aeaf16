// The workspace node factory's getters: each builds its key, hands out the
// cached node, brought up to date for the kinds that take a fresher record,
// or makes and caches it.

#include "VDBFileRevRecord.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssuesNode.h"
#include "VWXChangesetMyTasksNode.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIntegChangesetItemNode.h"
#include "VWXIntegChangesetNode.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMappingNodeFactoryPending.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXNodeCaches.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"
#include "VWXWorkspaceChangesNode.h"
#include "VWXWorkspaceIssuesNode.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Makes the node on first use and returns the same one afterwards. The field comes in by
// reference, so the new node is stored in the factory's own member; taken by value, every call
// would make another node.
template <class T>
T* Single(T*& pField, CMappingNodeFactory* pFactory)
{
  // The test and the store below take no lock, so two threads could both see null and make two
  // nodes. Getters that go straight to Single rely on this check and have none of their own.
  AssertGuiThread();
  if (pField == nullptr)
    pField = new T(pFactory);
  return pField;
}

// For the kinds whose cached node is handed out as it was made.
template <class T>
void AsMade(T*)
{
}

// Looks up without making or inserting anything, and turns a miss into null. It sees just the map
// it is given: a node made while a listing is open may still sit in m_pPending, so callers that
// need those ask there as well.
template <class K, class T>
T* Cached(const VCM::CMap<K, T*>& map, const K& key)
{
  T* pNode = nullptr;
  return map.GetAt(key, pNode) ? pNode : nullptr;
}

} // namespace

// Uses the stream factory's key, so one item has the same key in both factories. The integration
// and pending changeset items are cached under it, while the items of the current changeset go by
// tFileID.
VCM::CString CMappingNodeFactory::GetItemKey(const VRO::TChangeItem& item)
{
  return CStreamNodeFactory::GetItemKey(item);
}

// All three fields take part, so revisions 3 and 4 of one file get two nodes, and so does the same
// file and revision number under two stream keys.
CMappingNodeFactory::TRevisionKey CMappingNodeFactory::GetRevisionKey(const VDB::TFileRevRecord& revision)
{
  return TRevisionKey{revision.FileID, revision.StreamKey, revision.Revision};
}

// The result refers to the shared member m_strKey, which the next call overwrites. Use it at once
// or copy it: a reference kept from a first path reads as the second path after another call.
const VCM::CString& CMappingNodeFactory::PathKey(const VCM::CFilePath& path)
{
  m_strKey = path.GeneratePath();
  return m_strKey;
}

// --- workspace items -----------------------------------------------------------------------------

CMappingFolderNodePtr CMappingNodeFactory::GetMappingNode()
{
  AssertGuiThread();
  // Key 0 stands for the root in the folder map, and GetHeldMappingNode looks under the same 0. A
  // change to one must be made in both.
  const unsigned int nRootKey = 0;
  // The root starts with an empty folder record, parent 0 and an empty path. AsMade means that a
  // root found here is returned with no update, unlike the folders from GetMappingFolderNode.
  return CMappingFolderNodePtr(FindOrMake(
    m_mapFolderNodes, nRootKey, [this] { return new CMappingFolderNode(this, VRO::TFolder(), 0, VCM::CFilePath()); },
    AsMade<CMappingFolderNode>));
}

// Gives the root if there is one and null otherwise, where GetMappingNode would make it. The
// pending folders are asked too, as a folder node made during a listing is not in the map yet.
CMappingFolderNode* CMappingNodeFactory::GetHeldMappingNode() const
{
  CMappingFolderNode* pNode = Cached(m_mapFolderNodes, 0u);
  return pNode != nullptr ? pNode : m_pPending->folders.Find(0u);
}

// Written out instead of using FindOrMake because bCreate can forbid making a node. An existing
// node is updated whatever bCreate says; with no node and bCreate false the result is an empty
// pointer.
CMappingFileNodePtr CMappingNodeFactory::GetMappingFileNode(const VRO::TFile& file, unsigned int nParentFolderID,
                                                            const VCM::CFilePath& path, bool bCreate)
{
  AssertGuiThread();
  const unsigned int nKey = file.nID;
  // Both stores must be searched before a node is made. If file 42 got its node earlier in an open
  // listing, it is in the pending store alone, and a search of the map by itself would lead to a
  // second node for it.
  CMappingFileNode* pNode = Cached(m_mapFileNodes, nKey);
  if (pNode == nullptr)
    pNode = m_pPending->files.Find(nKey);
  if (pNode != nullptr)
    pNode->UpdateFile(file, path);
  else if (bCreate)
    return MakeMappingFileNode(file, nParentFolderID, path);
  return CMappingFileNodePtr(pNode);
}

// Makes a node without looking for an old one, so the caller must know that neither the map nor
// the pending store has one for file.nID. GetMappingFileNode has checked both by the time it calls
// this.
CMappingFileNodePtr CMappingNodeFactory::MakeMappingFileNode(const VRO::TFile& file, unsigned int nParentFolderID,
                                                             const VCM::CFilePath& path)
{
  AssertGuiThread();
  CMappingFileNode* pNode = new CMappingFileNode(this, file, nParentFolderID, path);
  // While a CListingBatch is open the node waits in the pending store and reaches the map through
  // MergePendingNodes; otherwise it goes into the map directly.
  if (IsHoldingNodes())
    m_pPending->files.Add(file.nID, pNode);
  else
    m_mapFileNodes.SetAt(file.nID, pNode);
  return CMappingFileNodePtr(pNode);
}

CMappingFolderNodePtr CMappingNodeFactory::GetMappingFolderNode(const VRO::TFolder& folder,
                                                                unsigned int nParentFolderID,
                                                                const VCM::CFilePath& path)
{
  AssertGuiThread();
  // The parent ID is used just when a node is made. A node that is found gets the new record and
  // path, and its parent is not passed on.
  return CMappingFolderNodePtr(FindOrMake(
    m_mapFolderNodes, m_pPending->folders, IsHoldingNodes(), static_cast<unsigned int>(folder.nID),
    [&] { return new CMappingFolderNode(this, folder, nParentFolderID, path); },
    [&](CMappingFolderNode* pNode) { pNode->UpdateFolder(folder, path); }));
}

CMappingClientFileNodePtr CMappingNodeFactory::GetMappingClientFileNode(const VCM::CFilePath& path)
{
  AssertGuiThread();
  // A client file comes with a path and no ID, so the path's text is the key. A file reached by a
  // different path text is therefore a different node.
  return CMappingClientFileNodePtr(FindOrMake(
    m_mapClientFileNodes, m_pPending->clientFiles, IsHoldingNodes(), PathKey(path),
    [&] { return new CMappingClientFileNode(this, path); },
    [&](CMappingClientFileNode* pNode) { pNode->UpdateFile(path); }));
}

CMappingClientFolderNodePtr CMappingNodeFactory::GetMappingClientFolderNode(const VCM::CFilePath& path)
{
  AssertGuiThread();
  return CMappingClientFolderNodePtr(FindOrMake(
    m_mapClientFolderNodes, m_pPending->clientFolders, IsHoldingNodes(), PathKey(path),
    [&] { return new CMappingClientFolderNode(this, path); },
    [&](CMappingClientFolderNode* pNode) { pNode->UpdateFolder(path); }));
}

CMappingDelFileNodePtr CMappingNodeFactory::GetMappingDelFileNode(const VRO::TDeletedFile& file,
                                                                  unsigned int nParentFolderID,
                                                                  const VCM::CFilePath& path)
{
  AssertGuiThread();
  // Deleted files have their own map, so ID 42 can have a live node and a deleted node side by
  // side. A found node receives the fresher record but not the path or the parent ID.
  return CMappingDelFileNodePtr(FindOrMake(
    m_mapDelFileNodes, m_pPending->delFiles, IsHoldingNodes(), static_cast<unsigned int>(file.nID),
    [&] { return new CMappingDelFileNode(this, file, nParentFolderID, path); },
    [&](CMappingDelFileNode* pNode) { pNode->UpdateFile(file); }));
}

CMappingDelFolderNodePtr CMappingNodeFactory::GetMappingDelFolderNode(const VRO::TDeletedFolder& folder,
                                                                      unsigned int nParentFolderID,
                                                                      const VCM::CFilePath& path)
{
  AssertGuiThread();
  // As with deleted files, the path and parent ID matter just to a new node; a found one is given
  // the record alone.
  return CMappingDelFolderNodePtr(FindOrMake(
    m_mapDelFolderNodes, m_pPending->delFolders, IsHoldingNodes(), static_cast<unsigned int>(folder.nID),
    [&] { return new CMappingDelFolderNode(this, folder, nParentFolderID, path); },
    [&](CMappingDelFolderNode* pNode) { pNode->UpdateFolder(folder); }));
}

// A plain lookup: it makes nothing, updates nothing, and gives an empty pointer when both stores
// miss. The pending store is searched so that code running inside a listing finds the nodes that
// listing has made.
CNodePtr CMappingNodeFactory::FindMappingFileNode(unsigned int nFileID) const
{
  CMappingFileNode* pNode = Cached(m_mapFileNodes, nFileID);
  return CNodePtr(pNode != nullptr ? pNode : m_pPending->files.Find(nFileID));
}

CNodePtr CMappingNodeFactory::FindMappingFolderNode(unsigned int nFolderID) const
{
  CMappingFolderNode* pNode = Cached(m_mapFolderNodes, nFolderID);
  return CNodePtr(pNode != nullptr ? pNode : m_pPending->folders.Find(nFolderID));
}

// Searches the deleted files alone; a live file with the same ID is found by FindMappingFileNode
// and not here.
CNodePtr CMappingNodeFactory::FindMappingDelFileNode(unsigned int nFileID) const
{
  CMappingDelFileNode* pNode = Cached(m_mapDelFileNodes, nFileID);
  return CNodePtr(pNode != nullptr ? pNode : m_pPending->delFiles.Find(nFileID));
}

CNodePtr CMappingNodeFactory::FindMappingDelFolderNode(unsigned int nFolderID) const
{
  CMappingDelFolderNode* pNode = Cached(m_mapDelFolderNodes, nFolderID);
  return CNodePtr(pNode != nullptr ? pNode : m_pPending->delFolders.Find(nFolderID));
}

// --- the new nodes of one listing ----------------------------------------------------------------

CMappingNodeFactory::CListingBatch::CListingBatch(CMappingNodeFactory* pFactory) : m_pFactory(pFactory)
{
  // Batches may nest, so a depth is counted instead of a flag being set. With one batch inside
  // another the depth goes 1, 2, 1, 0, and the merge happens at 0, when the outer one ends. A null
  // factory makes the batch do nothing.
  if (m_pFactory != nullptr)
    ++m_pFactory->m_nListingDepth;
}

// Merging in the destructor means that an early return or an exception during the listing still
// moves the new nodes into the maps.
CMappingNodeFactory::CListingBatch::~CListingBatch()
{
  // The null test must come first, as the decrement goes through the pointer.
  if (m_pFactory != nullptr && --m_pFactory->m_nListingDepth == 0)
    m_pFactory->MergePendingNodes();
}

// Pairs each pending store with the map that its getter searches. A kind that gains a pending
// store needs its line here too, or its nodes would stay out of the map after the listing ends.
void CMappingNodeFactory::MergePendingNodes()
{
  m_pPending->files.MergeInto(m_mapFileNodes);
  m_pPending->folders.MergeInto(m_mapFolderNodes);
  m_pPending->clientFiles.MergeInto(m_mapClientFileNodes);
  m_pPending->clientFolders.MergeInto(m_mapClientFolderNodes);
  m_pPending->delFiles.MergeInto(m_mapDelFileNodes);
  m_pPending->delFolders.MergeInto(m_mapDelFolderNodes);
  m_pPending->currentFiles.MergeInto(m_mapCurrentFileItemNodes);
  m_pPending->currentDelFiles.MergeInto(m_mapCurrentDelFileItemNodes);
  m_pPending->currentFolders.MergeInto(m_mapCurrentFolderItemNodes);
  m_pPending->currentDelFolders.MergeInto(m_mapCurrentDelFolderItemNodes);
  m_pPending->submittedRevs.MergeInto(m_mapSubmittedRevNodes);
  m_pPending->localRevs.MergeInto(m_mapLocalRevNodes);
}

// --- changesets and their items ------------------------------------------------------------------

CCurrentChangesetNodePtr CMappingNodeFactory::GetCurrentChangesetNode(const VRO::TChange& change)
{
  AssertGuiThread();
  // Changesets are keyed by the text of their ID, which is what lets the overloads that take a
  // string look them up. This call passes no pending store, so an open listing does not hold these
  // nodes back.
  return CCurrentChangesetNodePtr(FindOrMake(
    m_mapCurrentChangesetNodes, change.pszID.ToString(), [&] { return new CCurrentChangesetNode(this, change); },
    [&](CCurrentChangesetNode* pNode) { pNode->UpdateChange(change); }));
}

CIntegChangesetNodePtr CMappingNodeFactory::GetIntegChangesetNode(const VRO::TChange& change)
{
  AssertGuiThread();
  return CIntegChangesetNodePtr(FindOrMake(
    m_mapIntegChangesetNodes, change.pszID.ToString(), [&] { return new CIntegChangesetNode(this, change); },
    [&](CIntegChangesetNode* pNode) { pNode->ReplaceChange(change); }));
}

// The resolve data and the flag go to a found node as well as to a new one. A call with null
// resolve data, such as the one in LaunchConflictDlg, therefore hands that null to the existing
// node.
CPendingChangesetNodePtr CMappingNodeFactory::GetPendingChangesetNode(const VRO::TChange& change,
                                                                      CChangesetDlgResolveData* pResolveData,
                                                                      bool bFlag)
{
  AssertGuiThread();
  return CPendingChangesetNodePtr(FindOrMake(
    m_mapPendingChangesetNodes, change.pszID.ToString(),
    [&] { return new CPendingChangesetNode(this, change, pResolveData, bFlag); },
    [&](CPendingChangesetNode* pNode) { pNode->UpdateChange(change, pResolveData, bFlag); }));
}

// Unlike the overload that takes a TChange, this one makes nothing: a changeset that has had no
// node yet gives an empty pointer.
CIntegChangesetNodePtr CMappingNodeFactory::GetIntegChangesetNode(const VCM::CString& strChangeID) const
{
  return CIntegChangesetNodePtr(Cached(m_mapIntegChangesetNodes, strChangeID));
}

CPendingChangesetNodePtr CMappingNodeFactory::GetPendingChangesetNode(const VCM::CString& strChangeID) const
{
  return CPendingChangesetNodePtr(Cached(m_mapPendingChangesetNodes, strChangeID));
}

// Walks the cached nodes for the first whose change is marked as default. It knows just the
// changes already given to the other overload, so the result is empty until the default one has
// had its node made.
CCurrentChangesetNodePtr CMappingNodeFactory::GetCurrentChangesetNode() const
{
  for (int i = 0; i < m_mapCurrentChangesetNodes.GetCount(); ++i)
  {
    CCurrentChangesetNode* pNode = m_mapCurrentChangesetNodes.GetValueAt(i);
    if (pNode != nullptr && pNode->GetChange().bIsDefault)
      return CCurrentChangesetNodePtr(pNode);
  }
  return CCurrentChangesetNodePtr();
}

CCurrentChangesetFileItemNodePtr CMappingNodeFactory::GetCurrentChangesetFileItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  // Files, folders and their deleted forms are all keyed by tFileID, and what keeps them apart is
  // the separate map for each kind. A file item 5 and a folder item 5 do not collide.
  return CCurrentChangesetFileItemNodePtr(FindOrMake(
    m_mapCurrentFileItemNodes, m_pPending->currentFiles, IsHoldingNodes(), static_cast<unsigned int>(item.tFileID),
    [&] { return new CCurrentChangesetFileItemNode(this, item); },
    [&](CCurrentChangesetFileItemNode* pNode) { pNode->UpdateFileChangeItem(item); }));
}

CCurrentChangesetDelFileItemNodePtr
CMappingNodeFactory::GetCurrentChangesetDelFileItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CCurrentChangesetDelFileItemNodePtr(FindOrMake(
    m_mapCurrentDelFileItemNodes, m_pPending->currentDelFiles, IsHoldingNodes(),
    static_cast<unsigned int>(item.tFileID), [&] { return new CCurrentChangesetDelFileItemNode(this, item); },
    [&](CCurrentChangesetDelFileItemNode* pNode) { pNode->UpdateChangeItem(item); }));
}

CCurrentChangesetFolderItemNodePtr CMappingNodeFactory::GetCurrentChangesetFolderItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CCurrentChangesetFolderItemNodePtr(FindOrMake(
    m_mapCurrentFolderItemNodes, m_pPending->currentFolders, IsHoldingNodes(), static_cast<unsigned int>(item.tFileID),
    [&] { return new CCurrentChangesetFolderItemNode(this, item); },
    [&](CCurrentChangesetFolderItemNode* pNode) { pNode->UpdateFolderChangeItem(item); }));
}

CCurrentChangesetDelFolderItemNodePtr
CMappingNodeFactory::GetCurrentChangesetDelFolderItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CCurrentChangesetDelFolderItemNodePtr(FindOrMake(
    m_mapCurrentDelFolderItemNodes, m_pPending->currentDelFolders, IsHoldingNodes(),
    static_cast<unsigned int>(item.tFileID), [&] { return new CCurrentChangesetDelFolderItemNode(this, item); },
    [&](CCurrentChangesetDelFolderItemNode* pNode) { pNode->UpdateChangeItem(item); }));
}

CIntegChangesetItemNodePtr CMappingNodeFactory::GetIntegChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  // Uses the item key, not tFileID as the current changeset's items do, and goes without a pending
  // store.
  return CIntegChangesetItemNodePtr(FindOrMake(
    m_mapIntegItemNodes, GetItemKey(item), [&] { return new CIntegChangesetItemNode(this, item); },
    [&](CIntegChangesetItemNode* pNode) { pNode->UpdateCurrentChangeItem(item); }));
}

CPendingChangesetItemNodePtr CMappingNodeFactory::GetPendingChangesetItemNode(const VRO::TChangeItem& item,
                                                                              CChangesetDlgResolveData* pResolveData)
{
  AssertGuiThread();
  return CPendingChangesetItemNodePtr(FindOrMake(
    m_mapPendingItemNodes, GetItemKey(item), [&] { return new CPendingChangesetItemNode(this, item, pResolveData); },
    [&](CPendingChangesetItemNode* pNode) { pNode->UpdateCurrentChangeItem(item, pResolveData); }));
}

// --- histories, tasks and changeset windows ------------------------------------------------------

CWSFileHistoryNodePtr CMappingNodeFactory::GetWSFileHistoryNode(const VCM::CFilePath& path, unsigned int nFileID,
                                                                EImageId nImage)
{
  AssertGuiThread();
  // The file ID alone is the key. If a node was made for path A, a later call for the same ID with
  // path B or another image returns the node made with A.
  return CWSFileHistoryNodePtr(FindOrMake(
    m_mapFileHistoryNodes, nFileID, [&] { return new CWSFileHistoryNode(this, path, nFileID, nImage); },
    AsMade<CWSFileHistoryNode>));
}

CWSFileHistorySubmittedRevNodePtr
CMappingNodeFactory::GetFileHistorySubmittedRevNode(const VDB::TFileRevRecord& revision, const VCM::CFilePath& path,
                                                    unsigned int nNumber, const VDB::TChangeRecord& change,
                                                    const VRW::CTakenInChanges::TItem& item)
{
  AssertGuiThread();
  // The path, number, change and item serve a new node alone; a revision already cached comes back
  // unchanged, whatever these arguments now hold.
  return CWSFileHistorySubmittedRevNodePtr(FindOrMake(
    m_mapSubmittedRevNodes, m_pPending->submittedRevs, IsHoldingNodes(), GetRevisionKey(revision),
    [&] { return new CWSFileHistorySubmittedRevNode(this, revision, path, nNumber, change, item); },
    AsMade<CWSFileHistorySubmittedRevNode>));
}

CWSFileHistoryLocalRevNodePtr CMappingNodeFactory::GetFileHistoryLocalRevNode(const VDB::TFileRevRecord& revision,
                                                                              const VCM::CFilePath& path)
{
  AssertGuiThread();
  return CWSFileHistoryLocalRevNodePtr(FindOrMake(
    m_mapLocalRevNodes, m_pPending->localRevs, IsHoldingNodes(), GetRevisionKey(revision),
    [&] { return new CWSFileHistoryLocalRevNode(this, revision, path); }, AsMade<CWSFileHistoryLocalRevNode>));
}

// Spares a copy of the record when a node has to be made. If the revision is already cached the
// lambda does not run, so the caller's record is not moved from.
CWSFileHistoryLocalRevNodePtr CMappingNodeFactory::GetFileHistoryLocalRevNode(VDB::TFileRevRecord&& revision,
                                                                              const VCM::CFilePath& path)
{
  AssertGuiThread();
  // The key is built as an argument, before FindOrMake starts, and so from the record while it is
  // still whole. The move happens later, inside the lambda.
  return CWSFileHistoryLocalRevNodePtr(FindOrMake(
    m_mapLocalRevNodes, m_pPending->localRevs, IsHoldingNodes(), GetRevisionKey(revision),
    [&] { return new CWSFileHistoryLocalRevNode(this, std::move(revision), path); },
    AsMade<CWSFileHistoryLocalRevNode>));
}

CChangesetMyTasksNodePtr CMappingNodeFactory::GetChangesetMyTasksNode(unsigned int nChangesetID)
{
  AssertGuiThread();
  return CChangesetMyTasksNodePtr(FindOrMake(
    m_mapTasksNodes, nChangesetID, [&] { return new CChangesetMyTasksNode(this, nChangesetID); },
    AsMade<CChangesetMyTasksNode>));
}

// Makes a new node on every call, with no lookup, so two windows on one changeset have separate
// nodes with their own action and item IDs. The factory records each in m_aDlgNodes.
CWSChangesetDlgNodePtr CMappingNodeFactory::GetWSChangesetDlgNode(const VRO::TChange& change,
                                                                  TChangesetDlgAction nAction,
                                                                  const VCM::CArray<unsigned int>& aItemIDs)
{
  AssertGuiThread();
  CWSChangesetDlgNode* pNode = new CWSChangesetDlgNode(this, change, nAction, aItemIDs);
  m_aDlgNodes.Add(pNode);
  return CWSChangesetDlgNodePtr(pNode);
}

// --- single nodes --------------------------------------------------------------------------------

CMyChangesetsNodePtr CMappingNodeFactory::GetMyChangesetsNode()
{
  return CMyChangesetsNodePtr(Single(m_pMyChangesetsNode, this));
}

CIntegChangesetsNodePtr CMappingNodeFactory::GetIntegChangesetsNode()
{
  return CIntegChangesetsNodePtr(Single(m_pIntegChangesetsNode, this));
}

CPendingChangesetsNodePtr CMappingNodeFactory::GetPendingChangesetsNode()
{
  return CPendingChangesetsNodePtr(Single(m_pPendingChangesetsNode, this));
}

CActiveIssuesNodePtr CMappingNodeFactory::GetActiveIssuesNode()
{
  return CActiveIssuesNodePtr(Single(m_pActiveIssuesNode, this));
}

CWorkspaceChangesNodePtr CMappingNodeFactory::GetWorkspaceChangesNode()
{
  return CWorkspaceChangesNodePtr(Single(m_pWorkspaceChangesNode, this));
}

CWorkspaceIssuesNodePtr CMappingNodeFactory::GetWorkspaceIssuesNode()
{
  return CWorkspaceIssuesNodePtr(Single(m_pWorkspaceIssuesNode, this));
}

// Takes the node from the repository factory, not from this factory's caches. The result is empty
// when there is no workspace, when the stream ID is 0, or when no repository factory is set.
CNodePtr CMappingNodeFactory::GetWorkspaceStreamNode()
{
  // IsOk has to be asked before the pointer is used; a missing workspace becomes 0, which the next
  // test treats like a missing stream.
  const unsigned int nStreamID = m_tWorkspace.IsOk() ? m_tWorkspace->GetStreamID() : 0;
  if (nStreamID == 0 || m_pReposFactory == nullptr)
    return CNodePtr();
  return CNodePtr(m_pReposFactory->GetStreamNode(nStreamID));
}

CNavWorkspaceNodePtr CMappingNodeFactory::GetNavWorkspaceNode()
{
  return CNavWorkspaceNodePtr(Single(m_pNavWorkspaceNode, this));
}

} // namespace VWX
} // namespace KOLVEX
