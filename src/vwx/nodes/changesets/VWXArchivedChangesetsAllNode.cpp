/*
 * Fills the list of a repository's submitted changesets through the loading it inherits from
 * CLoadedChangesetsNode. A refresh first offers itself to TakeSlice; when that declines, it gets
 * the online view, starts an enumeration narrowed by m_strFilter and gives StartLoad a function
 * that turns each record into a row. That function keeps the stream factories it meets in
 * m_mapFactories, which is emptied when a new enumeration starts. Without a view the node is set
 * offline.
 */
#include "VWXArchivedChangesetsAllNode.h"

#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetAllObject.h"
#include "VWXImageFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"


namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);
// EnumSubmittedChanges' filter kind of every stream's changesets.
const uint32_t FILTER_ALL = 0;

} // namespace

CArchivedChangesetsAllNode::CArchivedChangesetsAllNode(CNodeFactory* pFactory, const VCM::CString& strName)
  : CLoadedChangesetsNode(NODE_TYPE_ARCHIVED_CHANGESETS_ALL, pFactory, IMG_CHANGESETS, IMG_CHANGESETS, strName, STYLE_TREE_LEAF)
{
}

CArchivedChangesetsAllNode::CArchivedChangesetsAllNode(CReposNodeFactory* pFactory)
  : CArchivedChangesetsAllNode(pFactory, VCM::CString(L"All Changesets"))
{
}

void CArchivedChangesetsAllNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetAllObject(perspective, CArchivedChangesetsAllNodePtr(this)));
}

int CArchivedChangesetsAllNode::GetListColCount() const
{
  // Column constants count from zero, so the last one plus one is the number of columns.
  return CChangesetNode::N_STREAM_COL + 1;
}

VCM::CString CArchivedChangesetsAllNode::GetListColHeader(int nColumn) const
{
  return nColumn < GetListColCount() ? CChangesetNode::GetRowColumnHeader(nColumn) : VCM::CString();
}

// The stream node of each stream is asked once per refresh; a changeset
// whose stream has none is left out.
bool CArchivedChangesetsAllNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  // Ending here when the slice is taken keeps the map and the loaded filter untouched and starts
  // no second enumeration.
  if (TakeSlice(aChildren))
    return true;
  CReposNodeFactory* pFactory = static_cast<CReposNodeFactory*>(GetNodeFactory());
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->EnumSubmittedChanges(0, FILTER_ALL, 0, true, m_strFilter);
  if (!changes.IsOk())
    return true;
  m_mapFactories.clear();
  // Another filter reads another list: its rows are not the ones held.
  const bool bSameList = m_strFilter == m_strLoadedFilter;
  // Set only after the comparison above, which would otherwise hold for every filter. A refresh
  // that got no enumeration returned earlier, so this still names the filter of the last load
  // started.
  m_strLoadedFilter = m_strFilter;
  // The function holds this node and pFactory as plain pointers, so both must outlive the load
  // that calls it.
  StartLoad(changes, [this, pFactory](const VRO::TChange& change) {
    auto found = m_mapFactories.find(change.nStreamID);
    if (found == m_mapFactories.end())
    {
      CStreamNodePtr stream = pFactory->GetStreamNode(change.nStreamID);
      CStreamNode* pStream = static_cast<CStreamNode*>(stream);
      // A null factory is stored too: for records of streams 5, 5 and 7 the node is asked for
      // twice, even if 5 has none.
      found = m_mapFactories.emplace(change.nStreamID, pStream != nullptr ? pStream->GetStreamFactory() : nullptr).first;
    }
    return found->second != nullptr ? CNodePtr(found->second->GetChangesetNode(change)) : CNodePtr();
  }, aChildren, bSameList);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
