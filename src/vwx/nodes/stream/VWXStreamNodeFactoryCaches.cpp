// The stream node factory's cached nodes: the keys, the lookups with what a
// hit does, and the changeset windows, which are never reused.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROComponent.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VROIssue.h"
#include "VROMergePath.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXChangesetNode.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXFileHistoryChildStreamNode.h"
#include "VWXFileHistoryParentStreamNode.h"
#include "VWXFileHistoryRevNode.h"
#include "VWXGuiThreadCheck.h"
#include "VWXLinkedComponentNode.h"
#include "VWXLinkedFolderComponentNode.h"
#include "VWXLinkedFoldersComponentNode.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXNodeCaches.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXReviewChangesetItemNode.h"
#include "VWXReviewChangesetNode.h"
#include "VWXServerCurrentChangesetItemNode.h"
#include "VWXServerCurrentChangesetNode.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXShelveChangesetNode.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamDelFolderNode.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXViewShelvesetChangesetDlgNode.h"

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// The five item families share their key and what a hit does: the fresher
// record is kept, nothing is marked.
template <class TNode>
TNode* ItemNode(VCM::CMap<VCM::CString, TNode*>& map, CStreamNodeFactory* pFactory, const VRO::TChangeItem& item)
{
  // The key text is built on every call, before the lookup, while the maker runs only on a miss. A
  // hit calls SetChangeItem alone, so asking twice for one item gives the same node, now holding
  // the second record. TNode therefore needs a constructor from factory and item, and a
  // SetChangeItem.
  return FindOrMake(
    map, CStreamNodeFactory::GetItemKey(item), [&] { return new TNode(pFactory, item); },
    [&](TNode* pNode) { pNode->SetChangeItem(item); });
}

// A changeset kept under its number whose hit takes the fresher record.
template <class TNode>
TNode* NumberedChangeNode(VCM::CMap<unsigned int, TNode*>& map, CStreamNodeFactory* pFactory,
                          const VRO::TChange& change)
{
  // The key is the changeset's number, not the ID text that GetChangesetNode uses. Each family
  // passes its own map, so one number can have a review node, a server current node and a shelve
  // node at the same time without them meeting.
  return FindOrMake(
    map, static_cast<unsigned int>(change.nID), [&] { return new TNode(pFactory, change); },
    [&](TNode* pNode) { pNode->SetChange(change); });
}

// A node kept under a number whose hit changes nothing.
template <class K, class TNode, class FMake>
TNode* KeptNode(VCM::CMap<K, TNode*>& map, const K& key, FMake make)
{
  // The empty hit function is the point: whatever the maker captured counts on the first request
  // only, and later arguments are dropped. Use this only where stale arguments do no harm; a node
  // that must follow its record needs one of the refreshing helpers.
  return FindOrMake(map, key, make, [](TNode*) {});
}

// Shared by deleted files, folders and deleted folders, whose records all carry an nID. Live files
// have a lookup of their own because their hit does one step more.
template <class TRecord, class TNode>
TNode* RecordPathNode(VCM::CMap<unsigned int, TNode*>& map, CStreamNodeFactory* pFactory, const TRecord& record,
                      const VCM::CFilePath& path)
{
  // The path is used by the maker only. A second request with the same nID and another path gives
  // back the first node, with the new record and the old path.
  return FindOrMake(
    map, static_cast<unsigned int>(record.nID), [&] { return new TNode(pFactory, record, path); },
    [&](TNode* pNode) { pNode->SetRecord(record); });
}

// Picks the node class from the item's kind. The caller owns the result until it is stored, and
// must test it for null first. nFileID has to be the ID that also went into the key, or the node
// would disagree with its own cache entry.
CFileHistoryBaseNode* NewHistoryNode(CStreamNodeFactory* pFactory, unsigned int nFileID, const VCM::CFilePath& path,
                                     const VRO::THistoryItem& item)
{
  // Kind 3, like every number without a case here, ends in the default and gives null, so a new
  // kind needs its case here before GetFileHistoryItemNode can return a node for it.
  switch (item.nKind)
  {
    case 1: return new CFileHistoryRevNode(pFactory, nFileID, path, item);
    case 2: return new CFileHistoryParentStreamNode(pFactory, nFileID, path, item);
    case 4: return new CFileHistoryChildStreamNode(pFactory, nFileID, path, item);
    default: return nullptr;
  }
}

// A new changeset window, listed before its handle is handed out.
template <class TNode>
TNode* Listed(VCM::CArray<CStreamChangesetDlgNode*>& aList, std::unique_ptr<TNode> pNode)
{
  // The unique_ptr still owns the node while the list grows, so a throwing Add deletes it instead
  // of leaking it. Releasing first would lose that. The list holds base class pointers, so TNode
  // must derive from CStreamChangesetDlgNode.
  aList.Add(pNode.get());
  // From here the list entry is what ties the node to the factory; the returned raw pointer only
  // feeds the handle.
  return pNode.release();
}

} // namespace

// Written without a format: a listing of thousands of items asks once each.
VCM::CString CStreamNodeFactory::GetItemKey(const VRO::TChangeItem& item)
{
  // Item 3 of a changeset whose ID text is "ab" gets the key "ab/3". The result must keep matching
  // the "%s/%d" form, which is why the number is cast to int: a value beyond the int range comes
  // out negative, as %d would print it.
  VCM::CString strKey = item.pszChangeID;
  strKey += L'/';
  strKey += std::to_wstring(static_cast<int>(item.nItem));
  return strKey;
}

// The state is not part of the key, so one changeset has one node for each pair of streams,
// whatever its state. The direction counts: source 5 and destination 9 give "ab/5/9", the opposite
// path "ab/9/5".
VCM::CString CStreamNodeFactory::GetMergePathKey(const VRO::TChange& change, const VRO::TMergePath& mergePath)
{
  VCM::CString strKey;
  // The text returned by ToString is a temporary that lives until the end of this statement, so
  // its wc_str pointer holds for the call. Keeping that pointer in a variable for a later
  // statement would leave it dangling.
  strKey.DoFormatUnicode(L"%s/%d/%d", change.pszID.ToString().wc_str(), static_cast<int>(mergePath.nSrcStreamID),
                         static_cast<int>(mergePath.nDstStreamID));
  return strKey;
}

VCM::CString CStreamNodeFactory::GetHistoryKey(const VRO::THistoryItem& item, unsigned int nFileID)
{
  VCM::CString strKey;
  // The kind comes first and keeps the node classes apart: kinds 1 and 2 of stream 4, file 7,
  // revision 12 give "1/4/7/12" and "2/4/7/12". A hit is thus a node of the class NewHistoryNode
  // makes for that kind.
  strKey.DoFormatUnicode(L"%d/%d/%d/%d", static_cast<int>(item.nKind), static_cast<int>(item.nStreamID),
                         static_cast<int>(nFileID), static_cast<int>(item.nRevision));
  return strKey;
}

CStreamFileNodePtr CStreamNodeFactory::GetStreamFileNode(const VRO::TFile& file, const VCM::CFilePath& path)
{
  // The maps, the changeset hint and the batch counter are used without a lock, so the getters
  // here all begin with this check and must be called on the GUI thread.
  AssertGuiThread();
  // A file met again may have changed on the server: its windows redraw.
  return CStreamFileNodePtr(FindOrMake(
    m_mapFileNodes, static_cast<unsigned int>(file.nID), [&] { return new CStreamFileNode(this, file, path); },
    [&](CStreamFileNode* pNode) {
      // The record goes in before the mark, so whatever the mark sets off already meets the new
      // data. On a miss neither call runs, as the constructor was given the record.
      pNode->SetRecord(file);
      pNode->SetDirty(false);
    }));
}

CStreamDelFileNodePtr CStreamNodeFactory::GetStreamDelFileNode(const VRO::TDeletedFile& file,
                                                               const VCM::CFilePath& path)
{
  AssertGuiThread();
  return CStreamDelFileNodePtr(RecordPathNode(m_mapDelFileNodes, this, file, path));
}

CStreamFolderNodePtr CStreamNodeFactory::GetStreamFolderNode(const VRO::TFolder& folder, const VCM::CFilePath& path)
{
  AssertGuiThread();
  return CStreamFolderNodePtr(RecordPathNode(m_mapFolderNodes, this, folder, path));
}

CStreamDelFolderNodePtr CStreamNodeFactory::GetStreamDelFolderNode(const VRO::TDeletedFolder& folder,
                                                                   const VCM::CFilePath& path)
{
  AssertGuiThread();
  return CStreamDelFolderNodePtr(RecordPathNode(m_mapDelFolderNodes, this, folder, path));
}

CStreamFileHistoryNodePtr CStreamNodeFactory::GetStreamFileHistoryNode(const VCM::CFilePath& path,
                                                                       unsigned int nFileID, EImageId nImage)
{
  AssertGuiThread();
  // The file ID alone is the key. A request for the same file with another path or image gets the
  // node of the first one unchanged.
  return CStreamFileHistoryNodePtr(
    KeptNode(m_mapStreamFileHistoryNodes, nFileID, [&] { return new CStreamFileHistoryNode(this, path, nFileID, nImage); }));
}

CChangesetNodePtr CStreamNodeFactory::GetChangesetNode(const VRO::TChange& change)
{
  // The key is passed as a function, so the ID text is made only if the lookup calls for it; the
  // comparison works on the stored IDs directly. The hint is kept between calls and is only a
  // starting point, which is why the match function compares the ID. While a batch is open, the
  // pending list takes the new nodes.
  AssertGuiThread();
  // A changeset node is cached under its own ID text, which it keeps.
  return CChangesetNodePtr(FindOrMakeNearBy(
    m_mapChangesetNodes, m_tPendingChangesets, m_nChangesetBatches > 0, [&] { return change.pszID.ToString(); },
    [&](const CChangesetNode& node) { return node.GetChange().pszID == change.pszID; }, m_nChangesetHint,
    [&] { return new CChangesetNode(this, change); }, [&](CChangesetNode* pNode) { pNode->UpdateChange(change); }));
}

CStreamNodeFactory::CChangesetBatch::CChangesetBatch(CStreamNodeFactory* pFactory) : m_pFactory(pFactory)
{
  // Batches may nest, so they are counted. A null factory is allowed and makes the batch do
  // nothing at both ends.
  if (m_pFactory != nullptr)
    ++m_pFactory->m_nChangesetBatches;
}

CStreamNodeFactory::CChangesetBatch::~CChangesetBatch()
{
  // Only the outermost batch merges: with two open the count goes from 2 to 1 and nothing happens,
  // then from 1 to 0 and the pending nodes enter the map. The null test must stay in front of the
  // decrement, and the factory must outlive the batch.
  if (m_pFactory != nullptr && --m_pFactory->m_nChangesetBatches == 0)
    m_pFactory->m_tPendingChangesets.MergeInto(m_pFactory->m_mapChangesetNodes);
}

CChangesetItemNodePtr CStreamNodeFactory::GetChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CChangesetItemNodePtr(ItemNode(m_mapChangesetItemNodes, this, item));
}

CReviewChangesetNodePtr CStreamNodeFactory::GetReviewChangesetNode(const VRO::TChange& change)
{
  AssertGuiThread();
  return CReviewChangesetNodePtr(NumberedChangeNode(m_mapReviewChangesetNodes, this, change));
}

CReviewChangesetItemNodePtr CStreamNodeFactory::GetReviewChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CReviewChangesetItemNodePtr(ItemNode(m_mapReviewItemNodes, this, item));
}

CServerCurrentChangesetNodePtr CStreamNodeFactory::GetServerCurrentChangesetNode(const VRO::TChange& change)
{
  AssertGuiThread();
  return CServerCurrentChangesetNodePtr(NumberedChangeNode(m_mapServerCurrentChangesetNodes, this, change));
}

CServerCurrentChangesetItemNodePtr CStreamNodeFactory::GetServerCurrentChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CServerCurrentChangesetItemNodePtr(ItemNode(m_mapServerCurrentItemNodes, this, item));
}

CShelveChangesetNodePtr CStreamNodeFactory::GetShelveChangesetNode(const VRO::TChange& change)
{
  AssertGuiThread();
  return CShelveChangesetNodePtr(NumberedChangeNode(m_mapShelveChangesetNodes, this, change));
}

CShelveChangesetItemNodePtr CStreamNodeFactory::GetShelveChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CShelveChangesetItemNodePtr(ItemNode(m_mapShelveItemNodes, this, item));
}

CClobberChangesetNodePtr CStreamNodeFactory::GetClobberChangesetNode(const unsigned int& nNumber,
                                                                     const VCM::CString& strText)
{
  AssertGuiThread();
  // The text reaches the node only when it is made. A later call with the same number and another
  // text returns the node with its first text.
  return CClobberChangesetNodePtr(
    KeptNode(m_mapClobberChangesetNodes, nNumber, [&] { return new CClobberChangesetNode(this, nNumber, strText); }));
}

CClobberChangesetItemNodePtr CStreamNodeFactory::GetClobberChangesetItemNode(const VRO::TChangeItem& item)
{
  AssertGuiThread();
  return CClobberChangesetItemNodePtr(ItemNode(m_mapClobberItemNodes, this, item));
}

void CStreamNodeFactory::AddClobberChangesetItemNodes(const std::vector<VRO::TChangeItem>& aItems,
                                                      VCM::CArray<CNodePtr>& aNodes)
{
  AssertGuiThread();
  // New nodes are in this local list and not yet in the map until the merge, so the lookup below
  // is given both. The key and the hit are those of GetClobberChangesetItemNode, and both methods
  // share one map.
  TPendingEntries<VCM::CString, CClobberChangesetItemNode> pending;
  try
  {
    // Handles are appended and aNodes is not emptied first. An item listed twice adds a handle for
    // each occurrence, and an empty vector adds nothing.
    for (const VRO::TChangeItem& item : aItems)
      aNodes.Add(CNodePtr(FindOrMake(
        m_mapClobberItemNodes, pending, true, GetItemKey(item),
        [&] { return new CClobberChangesetItemNode(this, item); },
        [&](CClobberChangesetItemNode* pNode) { pNode->SetChangeItem(item); })));
  }
  catch (...)
  {
    // The nodes made so far are cached all the same, so the factory frees them.
    pending.MergeInto(m_mapClobberItemNodes);
    // The caller sees the original exception, and aNodes keeps the handles added before it.
    // Leaving here skips the merge below, so the list is merged once on either way out.
    throw;
  }
  pending.MergeInto(m_mapClobberItemNodes);
}

CChangesetLinkedTasksNodePtr CStreamNodeFactory::GetUnmergedDatasNode(const unsigned int& nNumber)
{
  AssertGuiThread();
  // The number is both the key and the only argument of the node, so a hit has nothing to refresh.
  return CChangesetLinkedTasksNodePtr(
    KeptNode(m_mapLinkedTasksNodes, nNumber, [&] { return new CChangesetLinkedTasksNode(this, nNumber); }));
}

CMergePathChangesetNodePtr CStreamNodeFactory::GetMergePathChangesetNode(const VRO::TMergePath& mergePath,
                                                                         const VRO::TChange& change,
                                                                         VDB::TMergePathChangeState nState)
{
  AssertGuiThread();
  // The merge path goes into the key and the constructor only. A hit refreshes the changeset and
  // the state but not the path, of which the key compares just the two stream IDs.
  return CMergePathChangesetNodePtr(FindOrMake(
    m_mapMergePathChangesetNodes, GetMergePathKey(change, mergePath),
    [&] { return new CMergePathChangesetNode(this, mergePath, change, nState); },
    [&](CMergePathChangesetNode* pNode) {
      // The list asking knows where the changeset stands now: another client
      // or the server's auto-merge may have moved it since.
      pNode->UpdateChange(change);
      // The state has to be set on a hit because it is missing from the key: the same node is met
      // before and after a change of state.
      pNode->SetState(nState);
    }));
}

// A miss of an unknown kind stores nothing, so a map value is never null.
CNodePtr CStreamNodeFactory::GetFileHistoryItemNode(const VRO::THistoryItem& item, unsigned int nFileID,
                                                    const VCM::CFilePath& path)
{
  AssertGuiThread();
  // An item with file ID 0 asked for file 7 counts as file 7, while an item with file ID 9 stays
  // file 9. The result is used for the key and for the new node alike, so both kinds of item for
  // one file meet the same entry.
  const unsigned int nEffectiveID = item.nFileID != 0 ? item.nFileID : nFileID;
  const VCM::CString strKey = GetHistoryKey(item, nEffectiveID);
  CFileHistoryBaseNode** ppHeld = nullptr;
  // GetPtrAt gives a pointer to the map's own slot, which is used at once and not kept, since a
  // later insertion may move the slots.
  if (m_mapFileHistoryItemNodes.GetPtrAt(strKey, ppHeld) && *ppHeld != nullptr)
  {
    (*ppHeld)->SetRecord(item);
    return CNodePtr(*ppHeld);
  }
  CFileHistoryBaseNode* pNode = NewHistoryNode(this, nEffectiveID, path, item);
  // This test must come before SetAt. Storing the null would put an entry without a node into a
  // map whose values are taken to be nodes.
  if (pNode == nullptr)
    return CNodePtr();
  m_mapFileHistoryItemNodes.SetAt(strKey, pNode);
  return CNodePtr(pNode);
}

CComponentNodePtr CStreamNodeFactory::GetComponentNode(const VRO::TComponent& component, const VCM::CString& strName)
{
  AssertGuiThread();
  // Unlike the nodes made through KeptNode, a component node takes both the record and the name
  // again on a hit, so a later request can change the name it holds.
  return CComponentNodePtr(FindOrMake(
    m_mapComponentNodes, CComponentNode::GetKey(component), [&] { return new CComponentNode(this, component, strName); },
    [&](CComponentNode* pNode) { pNode->UpdateComponent(component, strName); }));
}

CLinkedComponentNodePtr CStreamNodeFactory::GetLinkedComponentNode(const VRO::TComponent& component,
                                                                   const VRO::TComponent& parent,
                                                                   const VCM::CString& strName)
{
  AssertGuiThread();
  // The parent is passed to GetKey and nowhere else; the node itself receives only the component
  // and the name, on a miss and on a hit alike.
  return CLinkedComponentNodePtr(FindOrMake(
    m_mapLinkedComponentNodes, CLinkedComponentNode::GetKey(component, parent),
    [&] { return new CLinkedComponentNode(this, component, strName); },
    [&](CLinkedComponentNode* pNode) { pNode->UpdateComponent(component, strName); }));
}

CLinkedFoldersComponentNodePtr CStreamNodeFactory::GetLinkedFoldersComponentNode(const unsigned int& nNumber,
                                                                                 const VCM::CFilePath& path)
{
  AssertGuiThread();
  // The number serves as key only and is not handed to the node. The path given with the first
  // request for a number stays.
  return CLinkedFoldersComponentNodePtr(
    KeptNode(m_mapLinkedFoldersNodes, nNumber, [&] { return new CLinkedFoldersComponentNode(this, path); }));
}

CLinkedFolderComponentNodePtr CStreamNodeFactory::GetLinkedFolderComponentNode(const unsigned int& nNumber,
                                                                               const VCM::CString& strFirst,
                                                                               const VCM::CString& strSecond)
{
  AssertGuiThread();
  // The key is made from strFirst and nNumber. strSecond is not part of it, so a request that
  // differs only in strSecond gets the existing node with its first value.
  return CLinkedFolderComponentNodePtr(KeptNode(m_mapLinkedFolderNodes,
                                                CLinkedFolderComponentNode::GetKey(strFirst, nNumber),
                                                [&] { return new CLinkedFolderComponentNode(this, strFirst, strSecond); }));
}

CStreamChangesetDlgNodePtr CStreamNodeFactory::GetStreamChangesetDlgNode(const VRO::TChange& change,
                                                                         TChangesetDlgAction nAction)
{
  AssertGuiThread();
  // Two calls for one changeset give two nodes and two list entries, so each window has a node of
  // its own. The type number is passed in here because the same class is also the base of the
  // other window nodes.
  return CStreamChangesetDlgNodePtr(Listed(
    m_aDlgNodes, std::make_unique<CStreamChangesetDlgNode>(this, change, nAction, NODE_TYPE_STREAM_CHANGESET_DLG)));
}

CReviewChangesetDlgNodePtr CStreamNodeFactory::GetReviewChangesetDlgNode(const VRO::TChange& change,
                                                                         TChangesetDlgAction nAction,
                                                                         const VRO::TIssue& issue,
                                                                         unsigned int nNumber)
{
  AssertGuiThread();
  // The review window node goes into the same list as the plain ones, as a pointer to its base
  // class, while the caller gets the handle of the derived type.
  return CReviewChangesetDlgNodePtr(
    Listed(m_aDlgNodes, std::make_unique<CReviewChangesetDlgNode>(this, change, nAction, issue, nNumber)));
}

// The handle of the base class: the node carries its own number, so a
// generic handle of it converts to its own typed handle only.
CStreamChangesetDlgNodePtr CStreamNodeFactory::GetViewShelvesetChangesetDlgNode(const VRO::TChange& change)
{
  AssertGuiThread();
  return CStreamChangesetDlgNodePtr(
    Listed(m_aDlgNodes, std::make_unique<CViewShelvesetChangesetDlgNode>(this, change)));
}

} // namespace VWX
} // namespace KOLVEX
