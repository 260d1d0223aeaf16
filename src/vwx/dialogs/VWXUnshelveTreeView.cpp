/*
 * Shows a filtered tree of one repository's streams, projects and own shelved changesets, and
 * drives the list beside it through a callback. A selection arrives at DoItemSelected, which
 * empties the list and then hands it either the selected node itself or m_changesets, a single
 * node pointed at another stream each time. SelectStream sets the starting selection: it tries a
 * linked project item, then the stream's path, then the first entry. Nodes come from the factory
 * while items exist only where the tree has been opened, so the code expands parents before it
 * looks an item up.
 */
#include "VWXUnshelveTreeView.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamData.h"
#include "VROStreamDataEnum.h"
#include "VWXMyShelvesetsNode.h"
#include "VWXProjectsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposOnlineView.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamTypeNode.h"
#include "VWXStreamsNode.h"
#include "VWXTypedNodePtr.h"
#include "VWXUnshelveChangesetsNode.h"
#include "VWXUnshelveStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

CNodePtr RootOf(CReposNodeFactory* pFactory)
{
  return pFactory != nullptr ? CNodePtr(pFactory->GetUnshelveStreamsNode()) : CNodePtr();
}

// Null for an empty handle or another node type; the type test is what makes the downcast valid.
CStreamNode* AsStream(const CNodePtr& node)
{
  return node && node.GetType() == NODE_TYPE_STREAM ? static_cast<CStreamNode*>(static_cast<CNode*>(node)) : nullptr;
}

} // namespace

CUnshelveTreeView::CUnshelveTreeView(wxWindow* pParent, CPerspectivePtr perspective, CReposNodeFactory* pFactory,
                                     TShowList fnShow)
  : CTreeView(pParent, perspective, RootOf(pFactory),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE),
    m_pFactory(pFactory),
    m_fnShow(std::move(fnShow))
{
  SetFrameFeedback(false);
  if (m_pFactory == nullptr)
    return;
  // Read now rather than at idle time, so that the first entries the
  // dialog selects are there.
  m_pFactory->GetMyShelvesetsNode()->Refresh(-1, true, false);
  m_pFactory->GetStreamsNode()->Refresh(-1, true, false);
  if (HasProjects())
    m_pFactory->GetProjectsNode()->Refresh(-1, true, false);
}

CUnshelveTreeView::~CUnshelveTreeView()
{
  // The release goes through the factory, so a factory given to the tree must still exist when the
  // tree is destroyed.
  ReleaseStreamChangesets();
}

void CUnshelveTreeView::ReleaseStreamChangesets()
{
  // The member is emptied with or without a factory, and the next stream selected then asks the
  // factory for a node again.
  if (m_changesets && m_pFactory != nullptr)
    m_pFactory->RemoveNode(m_changesets);
  m_changesets = CNodePtr();
}

bool CUnshelveTreeView::DisplayNodeType(TNodeType nType)
{
  switch (nType)
  {
  case NODE_TYPE_STREAMS:
  case NODE_TYPE_STREAM:
  case NODE_TYPE_MY_SHELVESETS:
  case NODE_TYPE_PROJECTS:
  case NODE_TYPE_STREAM_TYPE_ITEM:
    return true;
  default:
    return false;
  }
}

bool CUnshelveTreeView::HasProjects() const
{
  const VRO::CReposViewProxy* pView = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  // A missing factory or view counts as a repository without projects.
  return pView != nullptr && (pView->GetReposFlags() & REPOS_FLAG_PROJECTS) != 0;
}

// The projects node stays out of a repository without projects, whatever
// the node lists.
bool CUnshelveTreeView::GetFirstChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  // When the first child is not to be shown, the search goes on from the same cursor, so hidden
  // entries at the front do not end the walk.
  if (!node->GetFirstTreeChildItem(child, nCursor))
    return false;
  if (DisplayNodeType(child.GetType()) && (child.GetType() != NODE_TYPE_PROJECTS || HasProjects()))
    return true;
  return GetNextChildItem(node, child, nCursor);
}

bool CUnshelveTreeView::GetNextChildItem(CNodePtr node, CNodePtr& child, unsigned int& nCursor)
{
  while (node->GetNextTreeChildItem(child, nCursor))
  {
    if (DisplayNodeType(child.GetType()) && (child.GetType() != NODE_TYPE_PROJECTS || HasProjects()))
      return true;
  }
  return false;
}

void CUnshelveTreeView::OnSelChanged(wxTreeEvent& event)
{
  // Selection changes raised while the tree refreshes itself must not reload the list.
  if (!IsRefreshing())
    DoItemSelected(event.GetItem(), WND_LAUNCH_CURRENT_TAB);
  event.Skip();
}

void CUnshelveTreeView::OnLeftDown(wxMouseEvent& event)
{
  event.Skip();
}

void CUnshelveTreeView::ShowNode(CNodePtr node)
{
  if (m_fnShow)
    m_fnShow(node);
}

void CUnshelveTreeView::DoItemSelected(wxTreeItemId item, TWndLaunchMode /*nMode*/)
{
  ForgetPendingOpenOf(item);
  // Emptying the list first covers the cases below that show nothing, such as a stream folder, the
  // projects node or a project item with no linked stream: the previous entry's rows do not
  // linger.
  ShowNode(CNodePtr());
  CNodePtr node = GetNodeFromItemId(item);
  if (!node)
    return;
  switch (node.GetType())
  {
  case NODE_TYPE_MY_SHELVESETS:
    ShowNode(node);
    break;
  case NODE_TYPE_STREAM_TYPE_ITEM:
  {
    const uint32_t nStreamID = static_cast<CStreamTypeNode*>(static_cast<CNode*>(node))->GetStreamData().nStreamId;
    // Stream ID 0 means the project item has no linked stream; otherwise it lists the same
    // changesets as the stream's own entry.
    if (nStreamID != 0 && m_pFactory != nullptr)
      PopulateForStream(CNodePtr(m_pFactory->GetStreamNode(nStreamID)));
    break;
  }
  case NODE_TYPE_STREAM:
    PopulateForStream(node);
    break;
  default:
    break;
  }
}

void CUnshelveTreeView::PopulateForStream(CNodePtr stream)
{
  CStreamNode* pStream = AsStream(stream);
  // A folder has no changesets of its own. Reached from DoItemSelected, this return leaves the
  // list empty.
  if (pStream == nullptr || pStream->IsFolder() || pStream->GetStreamFactory() == nullptr || m_pFactory == nullptr)
    return;
  // One node serves every stream selected.
  if (!m_changesets)
    m_changesets = CNodePtr(m_pFactory->GetUnshelveChangesetsNode());
  CUnshelveChangesetsNode* pChangesets = static_cast<CUnshelveChangesetsNode*>(static_cast<CNode*>(m_changesets));
  // The stream is set before the refresh, which would otherwise read the changesets of the stream
  // selected before. The list gets the node last, once its children are up to date.
  pChangesets->SetParams(pStream->GetStreamFactory()->GetStream().nID, pStream->GetStreamFactory());
  pChangesets->Refresh(-1, true, false);
  pChangesets->SetChildrenChecked(false);
  ShowNode(m_changesets);
}

bool CUnshelveTreeView::SelectStream(const VRO::TStream& stream, const VCM::CArray<VRO::TStream>& aPath)
{
  // The project item wins when both it and the stream are in the tree.
  if (HasProjects() && SelectProjectItem(stream.nID))
    return true;
  if (WalkStreamPath(aPath) && m_pFactory != nullptr)
  {
    CNodePtr node(m_pFactory->GetStreamNode(stream.nID));
    if (node)
      ExpandParentsOf(node);
    // The factory can return a node for which the tree has no item, so the item is checked before
    // it is selected.
    if (node && FindItem(node).IsOk())
    {
      SelectNode(node);
      return true;
    }
  }
  SelectFirstEntry();
  return false;
}

// The project item whose linked stream is the workspace's: its parents,
// top item first, are each opened where the tree shows them, and the item
// is selected when the tree then shows it.
bool CUnshelveTreeView::SelectProjectItem(uint32_t nStreamID)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    GetReposOnlineView(m_pFactory);
  if (nStreamID == 0 || !view.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnum();
  const unsigned int nItemID = items.IsOk() ? items->GetLinkedStreamDataID(nStreamID) : 0;
  // ID 0 means that no project item is linked to the stream; SelectStream then goes on to the
  // stream's path.
  if (nItemID == 0)
    return false;
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> parents = view->GetStreamDataEnumParents(nItemID);
  if (!parents.IsOk())
    return false;
  ExpandNode(CNodePtr(m_pFactory->GetProjectsNode()));
  VRO::TStreamData record;
  unsigned int nAt = 0;
  // Read from last to previous to get the top item first: for parents held as C, B, A with A on
  // top, A is opened before B and B before C. In the other order B and C would have no item yet to
  // open.
  for (bool b = parents->GetLast(record, nAt); b; b = parents->GetPrevious(record, nAt))
  {
    CNodePtr parent(m_pFactory->GetStreamDataNode(record));
    // A parent that the tree does not show is passed over rather than ending the search; the
    // lookup of the item itself decides the result.
    if (parent && FindItem(parent).IsOk())
      ExpandNode(parent);
  }
  CNodePtr item(m_pFactory->GetStreamDataNode(nItemID, false));
  if (!item || !FindItem(item).IsOk())
    return false;
  SelectNode(item);
  return true;
}

bool CUnshelveTreeView::WalkStreamPath(const VCM::CArray<VRO::TStream>& aPath)
{
  if (m_pFactory == nullptr)
    return false;
  // Each folder must be opened before the next one on the path can have an item, hence the
  // top-first order. An empty path succeeds at once, and SelectStream then looks the stream up
  // directly.
  for (int i = 0; i < aPath.GetCount(); ++i)
  {
    CNodePtr node(m_pFactory->GetStreamNode(aPath[i]));
    if (!node)
      return false;
    ExpandParentsOf(node);
    const wxTreeItemId item = FindItem(node);
    if (!item.IsOk())
      return false;
    Expand(item);
    DoItemExpanding(node, item);
  }
  return true;
}

void CUnshelveTreeView::ExpandParentsOf(CNodePtr node)
{
  VCM::CArray<CNodePtr> aParents;
  node->GetAllParents(aParents);
  // Whichever end the walk starts from, each parent gets its item
  // before its children are looked for.
  for (int j = aParents.GetCount() - 1; j >= 0; --j)
    ExpandParent(aParents[j]);
  for (int j = 0; j < aParents.GetCount(); ++j)
    ExpandParent(aParents[j]);
}

void CUnshelveTreeView::ExpandParent(CNodePtr node)
{
  // The tree's own node is left out because its item is the hidden root, which wxWidgets does not
  // allow to be expanded.
  if (node && node != GetNode())
  {
    const wxTreeItemId item = FindItem(node);
    if (item.IsOk() && !IsExpanded(item))
      ExpandNode(node);
  }
}

void CUnshelveTreeView::SelectFirstEntry()
{
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = GetFirstChild(GetRootItem(), cookie);
  if (!first.IsOk() || !GetNodeFromItemId(first))
    return;
  SelectItem(first);
  // Called directly as well, because SelectItem need not lead to a listing: the item may already
  // be selected, or OnSelChanged may ignore the event during a refresh.
  DoItemSelected(first, WND_LAUNCH_CURRENT_TAB);
}

} // namespace VWX
} // namespace KOLVEX
