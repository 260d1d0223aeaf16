/*
 * Makes the nodes of one stream when they are first asked for, keeps them as raw pointers and
 * deletes them in its destructor. Single nodes sit in a field each, so repeated calls share one
 * node and its state; the others sit in maps. The factory also holds the stream's record, which
 * UpdateStream replaces and which the stream node reads from here. The getters assert the GUI
 * thread, and the fields have no lock of their own. The two merge nodes are lent to one user at a
 * time.
 */
#include "VWXStreamNodeFactory.h"

#include "VROStreamData.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXChangesetNode.h"
#include "VWXClobberChangesetDlgNode.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXComponentsNode.h"
#include "VWXDstMergeRulesNode.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXGuiThreadCheck.h"
#include "VWXLinkedComponentNode.h"
#include "VWXLinkedFolderComponentNode.h"
#include "VWXLinkedFoldersComponentNode.h"
#include "VWXManageComponentsNode.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXNodeCaches.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetItemNode.h"
#include "VWXReviewChangesetNode.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXServerCurrentChangesetItemNode.h"
#include "VWXServerCurrentChangesetNode.h"
#include "VWXServerCurrentChangesetsNode.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXShelveChangesetNode.h"
#include "VWXShelveChangesetsNode.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXSrcMergeRulesNode.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamDelFolderNode.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamPendingMergesNode.h"
#include "VWXStreamTypeChangesetsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The field's node, made with the factory alone on first use.
template <class T>
T* Single(T*& pField, CStreamNodeFactory* pFactory)
{
  // pField refers to the factory's own member, so the node made here is stored there and the next
  // call finds it. Two threads could both see null and make two nodes, which is why the callers
  // assert the GUI thread first.
  if (pField == nullptr)
    pField = new T(pFactory);
  return pField;
}

// Every node of the map in ascending key order, by index: no lookup per
// node.
template <class K, class T>
void DeleteMapped(VCM::CMap<K, T*>& map)
{
  // Until RemoveAll the map still holds pointers to nodes already deleted, so a node's destructor
  // must not look anything up in the map it came from.
  for (int i = 0; i < map.GetCount(); ++i)
    delete map.GetValueAt(i);
  map.RemoveAll(false);
}

} // namespace

// Null means "not made yet" to Single and to the getters, so a field added for a single node has
// to start as null too.
CStreamNodeFactory::CStreamNodeFactory(CReposNodeFactory* pReposFactory, const VRO::TStream& stream)
  : m_pStreamNode(nullptr), m_pStreamTypeChangesetsNode(nullptr), m_pArchivedChangesetsNode(nullptr),
    m_pReviewChangesetsNode(nullptr), m_pServerCurrentChangesetsNode(nullptr), m_pShelveChangesetsNode(nullptr),
    m_pManageComponentsNode(nullptr), m_pStreamPendingMergesNode(nullptr), m_pSrcMergeRulesNode(nullptr),
    m_pDstMergeRulesNode(nullptr), m_pComponentsNode(nullptr), m_pSlowMergeChangesetNode(nullptr),
    m_pClobberChangesetDlgNode(nullptr), m_pReposFactory(pReposFactory), m_tStream(stream)
{
}

// The stream's items and changesets first, the lists that show them next,
// the shared folders after those, and the stream node last: every other
// node of the stream may still name it while it goes.
CStreamNodeFactory::~CStreamNodeFactory()
{
  DeleteCachedNodes();
  DeleteValues(m_aDlgNodes);
  DeleteSingleNodes();
  DeleteSharedFolderNodes();
  // Kept out of DeleteSingleNodes so that this list outlives the changeset nodes, which
  // DeleteSharedFolderNodes has just deleted.
  DeleteSingle(m_pStreamTypeChangesetsNode);
  DeleteSingle(m_pStreamNode);
}

// A new map of nodes needs a line here or in DeleteSharedFolderNodes, or the destructor would
// leave its nodes behind.
void CStreamNodeFactory::DeleteCachedNodes()
{
  DeleteMapped(m_mapFileNodes);
  DeleteMapped(m_mapDelFileNodes);
  DeleteMapped(m_mapFolderNodes);
  DeleteMapped(m_mapDelFolderNodes);
  DeleteMapped(m_mapReviewChangesetNodes);
  DeleteMapped(m_mapReviewItemNodes);
  DeleteMapped(m_mapServerCurrentChangesetNodes);
  DeleteMapped(m_mapClobberChangesetNodes);
  DeleteMapped(m_mapLinkedTasksNodes);
  DeleteMapped(m_mapServerCurrentItemNodes);
  DeleteMapped(m_mapClobberItemNodes);
  DeleteMapped(m_mapShelveChangesetNodes);
  DeleteMapped(m_mapShelveItemNodes);
  DeleteMapped(m_mapStreamFileHistoryNodes);
  DeleteMapped(m_mapMergePathChangesetNodes);
}

// The type changesets node and the stream node are not in this group; the destructor deletes them
// itself, after the shared folders.
void CStreamNodeFactory::DeleteSingleNodes()
{
  DeleteSingle(m_pArchivedChangesetsNode);
  DeleteSingle(m_pReviewChangesetsNode);
  DeleteSingle(m_pServerCurrentChangesetsNode);
  DeleteSingle(m_pShelveChangesetsNode);
  DeleteSingle(m_pManageComponentsNode);
  DeleteSingle(m_pStreamPendingMergesNode);
  DeleteSingle(m_pSrcMergeRulesNode);
  DeleteSingle(m_pDstMergeRulesNode);
  DeleteSingle(m_pComponentsNode);
  DeleteSingle(m_pSlowMergeChangesetNode);
  DeleteSingle(m_pClobberChangesetDlgNode);
}

// Covers more than shared folders: file history items, changesets and their items go first, then
// the component nodes.
void CStreamNodeFactory::DeleteSharedFolderNodes()
{
  DeleteMapped(m_mapFileHistoryItemNodes);
  DeleteMapped(m_mapChangesetNodes);
  DeleteMapped(m_mapChangesetItemNodes);
  DeleteMapped(m_mapComponentNodes);
  DeleteMapped(m_mapLinkedComponentNodes);
  DeleteMapped(m_mapLinkedFoldersNodes);
  DeleteMapped(m_mapLinkedFolderNodes);
}

// Null without a repository factory, so callers must test the result.
CConnectionNodeFactory* CStreamNodeFactory::GetConnectionFactory()
{
  return m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
}

void CStreamNodeFactory::UpdateStream(const VRO::TStream& stream)
{
  AssertGuiThread();
  // Compared before the assignment below; afterwards the two records would be equal and no change
  // would be seen.
  const bool bTextsChanged = stream.strName != m_tStream.strName || stream.strDescription != m_tStream.strDescription;
  m_tStream = stream;
  // Only the name and the description count here. A caller that changes something else on show,
  // such as the lock holder, marks the node dirty itself, as LockStream does. A node not made yet
  // needs no mark.
  if (bTextsChanged && m_pStreamNode != nullptr)
    m_pStreamNode->SetDirty(false);
}

// Does not use Single, because the stream node's constructor takes the repository factory as well.
CStreamNodePtr CStreamNodeFactory::GetStreamNode()
{
  AssertGuiThread();
  if (m_pStreamNode == nullptr)
    m_pStreamNode = new CStreamNode(this, m_pReposFactory);
  return CStreamNodePtr(m_pStreamNode);
}

// The one list node here that carries a record. The first call builds the node with it; later
// calls keep the node and replace the record.
CStreamTypeChangesetsNodePtr CStreamNodeFactory::GetStreamTypeChangesetsNode(const VRO::TStreamData& item)
{
  AssertGuiThread();
  if (m_pStreamTypeChangesetsNode == nullptr)
  {
    m_pStreamTypeChangesetsNode = new CStreamTypeChangesetsNode(this, item);
    return CStreamTypeChangesetsNodePtr(m_pStreamTypeChangesetsNode);
  }
  // The old record must be compared before SetRecord overwrites it. An equal record is stored
  // again but does not mark the node dirty.
  if (!(m_pStreamTypeChangesetsNode->GetRecord() == item))
    m_pStreamTypeChangesetsNode->SetDirty(false);
  m_pStreamTypeChangesetsNode->SetRecord(item);
  return CStreamTypeChangesetsNodePtr(m_pStreamTypeChangesetsNode);
}

CArchivedChangesetsNodePtr CStreamNodeFactory::GetArchivedChangesetsNode()
{
  AssertGuiThread();
  return CArchivedChangesetsNodePtr(Single(m_pArchivedChangesetsNode, this));
}

CReviewChangesetsNodePtr CStreamNodeFactory::GetReviewChangesetsNode()
{
  AssertGuiThread();
  return CReviewChangesetsNodePtr(Single(m_pReviewChangesetsNode, this));
}

CServerCurrentChangesetsNodePtr CStreamNodeFactory::GetServerCurrentChangesetsNode()
{
  AssertGuiThread();
  return CServerCurrentChangesetsNodePtr(Single(m_pServerCurrentChangesetsNode, this));
}

CShelveChangesetsNodePtr CStreamNodeFactory::GetShelveChangesetsNode()
{
  AssertGuiThread();
  return CShelveChangesetsNodePtr(Single(m_pShelveChangesetsNode, this));
}

CStreamPendingMergesNodePtr CStreamNodeFactory::GetStreamPendingMergesNode()
{
  AssertGuiThread();
  return CStreamPendingMergesNodePtr(Single(m_pStreamPendingMergesNode, this));
}

CSrcMergeRulesNodePtr CStreamNodeFactory::GetSrcMergeRulesNode()
{
  AssertGuiThread();
  return CSrcMergeRulesNodePtr(Single(m_pSrcMergeRulesNode, this));
}

CDstMergeRulesNodePtr CStreamNodeFactory::GetDstMergeRulesNode()
{
  AssertGuiThread();
  return CDstMergeRulesNodePtr(Single(m_pDstMergeRulesNode, this));
}

// Makes the node if there is none; GetComponentsNodeIfLoaded is the way to look for it without
// making it.
CComponentsNodePtr CStreamNodeFactory::GetComponentsNode()
{
  AssertGuiThread();
  return CComponentsNodePtr(Single(m_pComponentsNode, this));
}

CManageComponentsNodePtr CStreamNodeFactory::GetManageComponentsNode()
{
  AssertGuiThread();
  return CManageComponentsNodePtr(Single(m_pManageComponentsNode, this));
}

// One node serves all slow merges out of this stream, and each successful call gives it a new
// target stream and new change ids. Callers must expect an empty handle.
CSlowMergeChangesetNodePtr CStreamNodeFactory::GetSlowMergeChangesetNode(const unsigned int& nDstStreamID,
                                                                         const VCM::CArray<VCM::CString>& astrChangeIDs)
{
  AssertGuiThread();
  CSlowMergeChangesetNode* pNode = Single(m_pSlowMergeChangesetNode, this);
  // Tested before Update, which would otherwise overwrite the data of a merge still under way.
  if (pNode->InUse())
    return CSlowMergeChangesetNodePtr();
  pNode->Update(nDstStreamID, astrChangeIDs);
  return CSlowMergeChangesetNodePtr(pNode);
}

// The arguments go to the node unchanged and in this order. MergeIntoParent passes the parent's
// id, the path of this stream, the path of the parent and the name of this stream.
CClobberChangesetDlgNodePtr CStreamNodeFactory::GetClobberChangesetDlgNode(const unsigned int& nNumber,
                                                                           const VCM::CString& strFirst,
                                                                           const VCM::CString& strSecond,
                                                                           const VCM::CString& strThird)
{
  AssertGuiThread();
  CClobberChangesetDlgNode* pNode = Single(m_pClobberChangesetDlgNode, this);
  // MergeIntoParent takes the empty handle as a sign that such a merge is already open and does
  // nothing.
  if (pNode->InUse())
    return CClobberChangesetDlgNodePtr();
  pNode->Update(nNumber, strFirst, strSecond, strThird);
  return CClobberChangesetDlgNodePtr(pNode);
}

// "Loaded" means only that the node has been made; whether its children were listed is not tested.
// On false the caller's handle is left as it was.
bool CStreamNodeFactory::GetComponentsNodeIfLoaded(CComponentsNodePtr& node)
{
  AssertGuiThread();
  if (m_pComponentsNode == nullptr)
    return false;
  node = m_pComponentsNode;
  return true;
}

// Refreshes only lists that exist and makes none for the purpose. The review, shelve and
// server-current lists are not touched.
void CStreamNodeFactory::RefreshChangesets()
{
  AssertGuiThread();
  if (m_pArchivedChangesetsNode != nullptr)
    m_pArchivedChangesetsNode->Refresh(0, true, true);
  if (m_pStreamTypeChangesetsNode != nullptr)
    m_pStreamTypeChangesetsNode->Refresh(0, true, true);
}

// Fetches nothing: it clears the flag, and the node's old array stays until GetCustomActions fills
// it again.
void CStreamNodeFactory::ResetCustomActions()
{
  AssertGuiThread();
  // A node made later needs no reset, since its flag starts as false.
  if (m_pStreamNode != nullptr)
    m_pStreamNode->SetCustomActionsLoaded(false);
  // The repository's mapping actions are reset as well, even if this stream's node was never made.
  if (m_pReposFactory != nullptr)
    m_pReposFactory->ResetMappingCustomActions();
}

} // namespace VWX
} // namespace KOLVEX
