// The repository factory's project items, streams and workspaces, the new
// view, and its refreshes and resets.

#include "VWXReposNodeFactory.h"

#include "VRMIConnectionProxyBase.h"
#include "VROMergePath.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXGuiThreadCheck.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactoryNodes.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// --- project items ------------------------------------------------------------------------------

namespace {

// Picks the node class by the record's type number: 3 gives a CTaskNode, for instance, while 6 or
// any other number outside 0 to 5 gives null. Callers must be ready for that null.
CStreamTypeNode* NewStreamDataNode(CReposNodeFactory* pFactory, const VRO::TStreamData& item)
{
  switch (item.tType)
  {
  case 0: return new CProjectNode(pFactory, item);
  case 1: return new CVersionNode(pFactory, item);
  case 2: return new CFeatureNode(pFactory, item);
  case 3: return new CTaskNode(pFactory, item);
  case 4: return new CReleaseNode(pFactory, item);
  case 5: return new CVersionFolderNode(pFactory, item);
  default: return nullptr;
  }
}

} // namespace

// Keeps one node per item ID, so that a changed record updates the node already handed out instead
// of making a second one for the same item.
CStreamTypeNodePtr CReposNodeFactory::GetStreamDataNode(const VRO::TStreamData& item)
{
  CStreamTypeNode** ppSlot = nullptr;
  // An ID whose slot holds null counts as not found, and a node is made for it below.
  if (m_mapStreamData.GetPtrAt(item.nId, ppSlot) && *ppSlot != nullptr)
  {
    CStreamTypeNode* pNode = *ppSlot;
    // The record is compared first, so that asking again with the same data does not mark the node
    // dirty.
    if (!(pNode->GetStreamData() == item))
    {
      pNode->SetStreamData(item);
      pNode->SetDirty(true);
    }
    pNode->ClearPath();
    return CStreamTypeNodePtr(pNode);
  }
  CStreamTypeNode* pNode = NewStreamDataNode(this, item);
  // A record of an unknown type leaves no entry in the map, so the next request for that ID tries
  // again.
  if (pNode != nullptr)
    m_mapStreamData.SetAt(item.nId, pNode);
  return CStreamTypeNodePtr(pNode);
}

// Answers from the map where it can, otherwise asks the online view for the record and hands it to
// the overload above. A refetched item therefore comes back as its existing node, brought up to
// date. The result is empty for ID 0, without a view, or when the item is not found.
CStreamTypeNodePtr CReposNodeFactory::GetStreamDataNode(unsigned int nItemID, bool bRefetch)
{
  if (nItemID == 0)
    return CStreamTypeNodePtr();
  CStreamTypeNode* pCached = nullptr;
  // With bRefetch the kept node is no fallback: if the server does not deliver the record, the
  // caller gets an empty pointer, though the node stays in the map.
  if (!bRefetch && m_mapStreamData.GetAt(nItemID, pCached) && pCached != nullptr)
    return CStreamTypeNodePtr(pCached);
  if (!m_tReposView.IsOk())
    return CStreamTypeNodePtr();
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tReposView->GetReposViewOnline();
  if (!view.IsOk())
    return CStreamTypeNodePtr();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnumForID(nItemID, false);
  if (!items.IsOk())
    return CStreamTypeNodePtr();
  VRO::TStreamData record;
  if (!items->GetByID(nItemID, record))
    return CStreamTypeNodePtr();
  return GetStreamDataNode(record);
}

// Adds to what aChildren already holds and leaves it unchanged when there is no view or no
// workspace list.
void CReposNodeFactory::AppendWorkspaceRoots(VCM::CArray<CNodePtr>& aChildren)
{
  VRO::CWorkspaceEnum* pWorkspaces = m_tReposView.IsOk() ? m_tReposView->GetWorkspaceEnum() : nullptr;
  if (pWorkspaces == nullptr)
    return;
  VRW::TObjectRef<VRW::CWorkspace> workspace;
  for (bool b = pWorkspaces->GetFirst(workspace); b; b = pWorkspaces->GetNext(workspace))
  {
    CMappingFolderNodePtr folder = GetMappingNode(workspace);
    if (static_cast<CMappingFolderNode*>(folder) != nullptr)
      aChildren.Add(static_cast<CNodePtr>(folder));
  }
}

// One node serves all tasks. A request for another task turns the same node over to it, so
// pointers returned earlier then show the new task too.
CStreamTypeReleasesNodePtr CReposNodeFactory::GetStreamTypeReleasesNode(const VRO::TStreamData& task)
{
  if (m_pStreamTypeReleasesNode == nullptr)
  {
    m_pStreamTypeReleasesNode = new CStreamTypeReleasesNode(this, task);
    return CStreamTypeReleasesNodePtr(m_pStreamTypeReleasesNode);
  }
  // Must come before SetRecord: once the new record is stored, the two would no longer differ and
  // the change of task would go unnoticed.
  if (!(m_pStreamTypeReleasesNode->GetRecord() == task))
    m_pStreamTypeReleasesNode->SetDirty(false);
  m_pStreamTypeReleasesNode->SetRecord(task);
  m_pStreamTypeReleasesNode->Rename(VCM::CString(wxString::Format(L"Show Releases for task '%s'", task.strName.wc_str())));
  return CStreamTypeReleasesNodePtr(m_pStreamTypeReleasesNode);
}

// The files node is kept under the item's ID and linked to the item once, in the step that makes
// it, so repeated requests add no further links.
CStreamTypeFilesNodePtr CReposNodeFactory::GetStreamTypeFilesNode(CStreamTypeNodePtr item)
{
  CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(item);
  if (pItem == nullptr)
    return CStreamTypeFilesNodePtr();
  return CStreamTypeFilesNodePtr(FindOrMake(
    m_mapStreamTypeFiles, pItem->GetStreamData().nId,
    [&] {
      CStreamTypeFilesNode* pFiles = new CStreamTypeFilesNode(this, item);
      pItem->AddLink(pFiles, true);
      return pFiles;
    },
    [](CStreamTypeFilesNode*) {}));
}

// Unlike the files node, the list node is handed the item again through SetItem, so that it does
// not hold on to an earlier item node of the same ID.
CStreamTypeListNodePtr CReposNodeFactory::GetStreamTypeListNode(CStreamTypeNodePtr item)
{
  CStreamTypeNode* pItem = static_cast<CStreamTypeNode*>(item);
  if (pItem == nullptr)
    return CStreamTypeListNodePtr();
  return CStreamTypeListNodePtr(FindOrMake(
    m_mapStreamTypeLists, pItem->GetStreamData().nId, [&] { return new CStreamTypeListNode(item); },
    [&](CStreamTypeListNode* pList) { pList->SetItem(item); }));
}

// --- streams ------------------------------------------------------------------------------------

CStreamNodePtr CReposNodeFactory::GetStreamNode(const VRO::TStream& stream)
{
  AssertGuiThread();
  CStreamNodeFactory* pStreamFactory = nullptr;
  // A kept factory takes the new record rather than being replaced, so there is one factory per
  // stream ID and the nodes it has made stay in use.
  if (m_mapStreamFactories.GetAt(stream.nID, pStreamFactory) && pStreamFactory != nullptr)
    pStreamFactory->UpdateStream(stream);
  else
  {
    pStreamFactory = new CStreamNodeFactory(this, stream);
    m_mapStreamFactories.SetAt(stream.nID, pStreamFactory);
  }
  return pStreamFactory->GetStreamNode();
}

// A stream that already has a factory is answered without a server call, with the record the
// factory last received. Otherwise the record comes from the online view's stream list and goes to
// the overload above, which makes the factory.
CStreamNodePtr CReposNodeFactory::GetStreamNode(unsigned int nStreamID)
{
  AssertGuiThread();
  CStreamNodeFactory* pStreamFactory = nullptr;
  if (m_mapStreamFactories.GetAt(nStreamID, pStreamFactory) && pStreamFactory != nullptr)
    return pStreamFactory->GetStreamNode();
  if (!m_tReposView.IsOk())
    return CStreamNodePtr();
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tReposView->GetReposViewOnline();
  if (!view.IsOk())
    return CStreamNodePtr();
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  if (pStreams == nullptr)
    return CStreamNodePtr();
  VRO::TStream record;
  if (pStreams->GetByID(nStreamID, record))
    return GetStreamNode(record);
  // The stream may be newer than the list: fetched once more.
  pStreams->Reset();
  // A second miss is final, and the caller gets an empty node.
  if (pStreams->GetByID(nStreamID, record))
    return GetStreamNode(record);
  return CStreamNodePtr();
}

// --- workspaces and the view --------------------------------------------------------------------

CMappingFolderNodePtr CReposNodeFactory::GetMappingNode(VRW::TObjectRef<VRW::CWorkspace> workspace)
{
  VRW::CWorkspace* pWorkspace = workspace.GetObject();
  if (pWorkspace == nullptr)
    return CMappingFolderNodePtr();
  // A clone's view serves one worker for a while: it is not the
  // repository's own.
  VRO::CReposViewProxy* pView = pWorkspace->GetReposViewProxy();
  VRM::IConnectionProxyBase* pConnection = pWorkspace->GetConnection();
  // A workspace that brings another view moves the whole factory over to it, before its own
  // mapping factory is looked up. A workspace without a connection is not taken for a clone.
  if (pView != nullptr && pView != m_tReposView.GetObject() && (pConnection == nullptr || !pConnection->IsClone()))
    SetRepos(pView);
  CMappingNodeFactory* pMapping = nullptr;
  const unsigned int nID = pWorkspace->GetWorkspaceID();
  if (m_mapMappingFactories.GetAt(nID, pMapping) && pMapping != nullptr)
  {
    // The objects are compared, not the IDs: the same workspace ID can arrive as a new object, and
    // the kept factory must then point to that one.
    if (pMapping->GetWorkspace().GetObject() != pWorkspace)
      pMapping->SetWorkspace(VRW::CWorkspacePtr(workspace));
  }
  else
  {
    pMapping = new CMappingNodeFactory(this, VRW::CWorkspacePtr(workspace));
    m_mapMappingFactories.SetAt(nID, pMapping);
  }
  return pMapping->GetMappingNode();
}

// The map takes over pFactory, and the factory it replaces is deleted. Setting the same pointer
// again deletes nothing. A null pFactory leaves an entry with null, which the lookups in this code
// test for.
void CReposNodeFactory::SetMappingFactory(unsigned int nWorkspaceID, CMappingNodeFactory* pFactory)
{
  CMappingNodeFactory* pOld = nullptr;
  if (m_mapMappingFactories.GetAt(nWorkspaceID, pOld) && pOld != pFactory)
    delete pOld;
  m_mapMappingFactories.SetAt(nWorkspaceID, pFactory);
}

// Exchanges the view and gives each kept mapping factory the workspace of the same ID from the new
// view. With a null view, or one without a workspace list, the mapping factories keep the
// workspaces they have.
void CReposNodeFactory::SetRepos(VRO::CReposViewProxy* pView)
{
  // The kept session was cloned from the view that goes.
  m_tLoaderSession.LetGo();
  m_tReposView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>(pView);
  VRO::CWorkspaceEnum* pWorkspaces = pView != nullptr ? pView->GetWorkspaceEnum() : nullptr;
  if (pWorkspaces == nullptr)
    return;
  for (int i = 0; i < m_mapMappingFactories.GetCount(); ++i)
  {
    CMappingNodeFactory* pMapping = nullptr;
    const unsigned int nID = m_mapMappingFactories.GetKeyAt(i);
    if (m_mapMappingFactories.GetAt(nID, pMapping) && pMapping != nullptr)
      pMapping->SetWorkspace(VRW::CWorkspacePtr(pWorkspaces->GetWorkspaceByID(nID)));
  }
}

// --- resets and refreshes -----------------------------------------------------------------------

namespace {

// Calls the action for each value that is not null. The map is walked by index and its count is
// read at each step, so the action must not add or remove entries, or values could be skipped.
template <class V, class F>
void ForEachValue(const VCM::CMap<unsigned int, V*>& map, F action)
{
  for (int i = 0; i < map.GetCount(); ++i)
  {
    V* pValue = nullptr;
    if (map.GetAt(map.GetKeyAt(i), pValue) && pValue != nullptr)
      action(pValue);
  }
}

} // namespace

void CReposNodeFactory::ResetCustomActions()
{
  if (m_pReposNode != nullptr)
    m_pReposNode->ResetCustomActions();
  ResetMappingCustomActions();
  ForEachValue(m_mapStreamFactories, [](CStreamNodeFactory* pFactory) { pFactory->ResetCustomActions(); });
}

// Stands apart from ResetCustomActions so that the workspaces' actions can be reset without
// touching the repository node or the streams.
void CReposNodeFactory::ResetMappingCustomActions()
{
  ForEachValue(m_mapMappingFactories, [](CMappingNodeFactory* pFactory) { pFactory->ResetCustomActions(); });
}

void CReposNodeFactory::RefreshPendingMerges()
{
  ForEachValue(m_mapPendingChangesets, [](CNode* pNode) { pNode->Refresh(0, true, true); });
  if (m_pAllPendingMergesNode == nullptr)
    return;
  // A node with children is refreshed in full; one without gets only its count renewed, which
  // spares loading children it does not hold.
  if (m_pAllPendingMergesNode->GetChildCount() > 0)
    m_pAllPendingMergesNode->Refresh(0, true, true);
  else
    m_pAllPendingMergesNode->RefreshCount();
}

// Covers the nodes that exist already and makes none. The two single nodes are refreshed with -1
// where the mapped ones get 0, so the calls are not interchangeable.
void CReposNodeFactory::RefreshTasks()
{
  ForEachValue(m_mapStreamTypeLists, [](CNode* pNode) { pNode->Refresh(0, true, true); });
  if (m_pMyTasksNode != nullptr)
    m_pMyTasksNode->Refresh(-1, true, true);
  if (m_pMyWorkNode != nullptr)
    m_pMyWorkNode->Refresh(-1, true, true);
  ForEachValue(m_mapProjectBacklogs, [](CNode* pNode) { pNode->Refresh(0, true, true); });
}

// Adds up the counts held by the merge path nodes, without asking the server: nodes with 2, 0 and
// 5 pending give 7, and an empty map gives 0. Paths that have no node yet are not counted.
unsigned int CReposNodeFactory::GetPendingMergeCount() const
{
  unsigned int nCount = 0;
  ForEachValue(m_mapMergePaths, [&nCount](CMergePathNode* pNode) { nCount += pNode->GetRecord().nPendingCount; });
  return nCount;
}

} // namespace VWX
} // namespace KOLVEX
