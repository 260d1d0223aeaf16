/*
 * Lists one stream's history and works out which points of the stream a comparison opens.
 * DoRefreshEx loads the records through the inherited StartLoad, making a placeholder or a
 * changeset node of each. The comparison helpers then read the held rows: FindPrevious takes a
 * later row as the earlier changeset, so they depend on the rows keeping the order in which the
 * server sent them. GetPreviousPoints and GetPairPoints turn rows into path and ID texts, and
 * OpenCompare shows the two sides in a window.
 */
#include "VWXArchivedChangesetsNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetObject.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCompareNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"
#include "VWXStreamPlaceholderNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESETS = static_cast<EImageId>(27);
// EnumSubmittedChanges' filter kind of one stream's history.
const uint32_t FILTER_STREAM_HISTORY = 3;

// Needs only operator<, and compares instead of subtracting so that unsigned values cannot wrap: 3
// against 5 gives -1, 5 against 3 gives 1, and equal values give 0.
template <class T>
int Order(const T& a, const T& b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Gives null for a null node as well as for a placeholder row. The type is tested before the cast
// because static_cast checks nothing itself.
CChangesetNode* AsChangeset(CNodePtr node)
{
  CNode* pNode = static_cast<CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_CHANGESET ? static_cast<CChangesetNode*>(pNode) : nullptr;
}

} // namespace

// Goes by nID, whereas Sort and GetPairPoints go by nRefNo. MergeChanges relies on this order to
// merge the oldest changeset first. Both pointers must be valid, as neither is tested.
int SortChangesets(const VRO::TChange* pFirst, const VRO::TChange* pSecond)
{
  return Order(pFirst->nID, pSecond->nID);
}

CArchivedChangesetsNode::CArchivedChangesetsNode(CStreamNodeFactory* pFactory)
  : CLoadedChangesetsNode(NODE_TYPE_ARCHIVED_CHANGESETS, pFactory, IMG_CHANGESETS, IMG_CHANGESETS,
                          VCM::CString(L"History"), STYLE_CAN_OPEN)
{
  SetMultiSelect(true);
  // FindPrevious reads age from row position, so a list resorted by a header click would compare
  // the wrong changesets.
  SetColumnClickSorting(false);
}

CStreamNodeFactory* CArchivedChangesetsNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

VCM::CString CArchivedChangesetsNode::GetListColTxt(int nColumn)
{
  return nColumn == 0 ? CNode::GetListColTxt(0) : VCM::CString();
}

int CArchivedChangesetsNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  CChangesetNode* pA = AsChangeset(a);
  CChangesetNode* pB = AsChangeset(b);
  if (pA != nullptr && pB != nullptr && nColumn == CChangesetNode::N_REFNO_COL)
    return Order(pA->GetChange().nRefNo, pB->GetChange().nRefNo);
  if (pA != nullptr && pB != nullptr && nColumn == CChangesetNode::N_DATE_COL)
    return Order(pA->GetChange().oTimestamp.GetUTC(), pB->GetChange().oTimestamp.GetUTC());
  // Reached for the other columns, and also for the number and date columns when either row is a
  // placeholder, which is not compared by its record here.
  return CNode::Sort(a, b, nColumn);
}

// Placeholders are rows of the list alone.
bool CArchivedChangesetsNode::GetFirstTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  if (!CNode::GetFirstTreeChildItem(child, nCursor))
    return false;
  if (child.GetType() != NODE_TYPE_STREAM_PLACEHOLDER)
    return true;
  // The base call has already moved the cursor past the placeholder, so the search goes on from
  // there. With rows placeholder, placeholder, changeset, the first is dropped here, the second in
  // the loop of GetNextTreeChildItem, and the changeset is returned.
  return GetNextTreeChildItem(child, nCursor);
}

bool CArchivedChangesetsNode::GetNextTreeChildItem(CNodePtr& child, unsigned int& nCursor)
{
  while (CNode::GetNextTreeChildItem(child, nCursor))
    if (child.GetType() != NODE_TYPE_STREAM_PLACEHOLDER)
      return true;
  return false;
}

int CArchivedChangesetsNode::GetListColCount() const
{
  return CChangesetNode::N_DATE_COL + 1;
}

VCM::CString CArchivedChangesetsNode::GetListColHeader(int nColumn) const
{
  return nColumn < GetListColCount() ? CChangesetNode::GetRowColumnHeader(nColumn) : VCM::CString();
}

// A record without a number stands for a stream made from this one that
// is not there yet. The records become nodes as they arrive.
bool CArchivedChangesetsNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  if (TakeSlice(aChildren))
    return true;
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes =
    view->EnumSubmittedChanges(pFactory->GetStream().nID, FILTER_STREAM_HISTORY, 0, true, VCM::CString());
  if (!changes.IsOk())
    return true;
  // The load is always marked as the same list, since this node asks for one stream with an empty
  // filter each time. Both functions hold pFactory as a plain pointer, so the factory must outlive
  // the load.
  StartLoad(
    changes,
    [pFactory](const VRO::TChange& change) {
      if (change.nID == 0)
        return CNodePtr(pFactory->GetReposFactory()->GetStreamPlaceholderNode(change));
      return CNodePtr(pFactory->GetChangesetNode(change));
    },
    aChildren, true, [pFactory] { return std::make_shared<CStreamNodeFactory::CChangesetBatch>(pFactory); });
  return true;
}

void CArchivedChangesetsNode::ConstructFilterObject(CPerspectivePtr perspective)
{
  SetFilterObject(new CFilterChangesetObject(perspective, CNodePtr(this)));
}

// The version known since the connection was made: a rule never connects.
bool CArchivedChangesetsNode::IsServerAtLeast2010() const
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  // A missing link anywhere in the chain reads as an older server, which leaves Compare disabled.
  return pProxy != nullptr && pProxy->IsServerVersionAtLeast(2010, 1, 0, false);
}

VCM::CString CArchivedChangesetsNode::StreamPoint(const VCM::CString& strStreamPath, const VCM::CString& strChangeID)
{
  VCM::CString strPoint;
  // The path //a/b and the ID 42 give //a/b^42.
  strPoint.DoFormatUnicode(L"%s%c%s", strStreamPath.wc_str(), L'^', strChangeID.wc_str());
  return strPoint;
}

// Empty when the view or its stream list cannot be had.
VCM::CString CArchivedChangesetsNode::StreamPath() const
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  return pStreams != nullptr ? pStreams->GetPathFromID(pFactory->GetStream().nID, false) : VCM::CString();
}

CChangesetNode* CArchivedChangesetsNode::FindPrevious(CNodePtr row) const
{
  const VCM::CArray<CNodePtr>& aChildren = GetChildren();
  bool bPassed = false;
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    // Tested before the match below, so the row itself is never returned as its own predecessor.
    // With rows 9, placeholder, 7, asking for 9 sets the flag, passes the placeholder and returns
    // 7; asking for 7 runs off the end and returns null, as does a row that is not in the list.
    if (bPassed)
      if (CChangesetNode* pPrevious = AsChangeset(aChildren[i]))
        return pPrevious;
    if (static_cast<CNode*>(aChildren[i]) == static_cast<CNode*>(row))
      bPassed = true;
  }
  return nullptr;
}

bool CArchivedChangesetsNode::HasPreviousPoints(CNodePtr row) const
{
  // Refuses in the same cases as GetPreviousPoints, so the command is enabled just when that
  // method would yield points. A change to the conditions of one must be made in the other.
  if (AsChangeset(row) == nullptr || StreamPath().IsEmpty())
    return false;
  // Asked at every idle update: the walk for the earlier row is only needed
  // while rows still arrive, since a loaded list compares its first alone.
  return !IsLoading() || FindPrevious(row) != nullptr;
}

bool CArchivedChangesetsNode::GetPreviousPoints(CNodePtr row, VCM::CString& strLeft, VCM::CString& strRight) const
{
  CChangesetNode* pRow = AsChangeset(row);
  const VCM::CString strPath = StreamPath();
  if (pRow == nullptr || strPath.IsEmpty())
    return false;
  const VCM::CString strRowPoint = StreamPoint(strPath, pRow->GetChange().pszID);
  CChangesetNode* pPrevious = FindPrevious(row);
  // While the list still loads, a row without one after it may only be
  // the last one in so far: it is not taken for the stream's first.
  if (pPrevious == nullptr && IsLoading())
    return false;
  // In a loaded list with IDs 9 and 7, row 9 gives path^7 left and path^9 right, while row 7, the
  // last, gives path^7 left and an empty right side.
  if (pPrevious != nullptr)
  {
    strLeft = StreamPoint(strPath, pPrevious->GetChange().pszID);
    strRight = strRowPoint;
  }
  else
  {
    strLeft = strRowPoint;
    strRight = VCM::CString();
  }
  return true;
}

bool CArchivedChangesetsNode::GetPairPoints(const VCM::CArray<CNodePtr>& aNodes, VCM::CString& strLeft,
                                            VCM::CString& strRight) const
{
  if (aNodes.GetCount() != 2)
    return false;
  CChangesetNode* pFirst = AsChangeset(aNodes[0]);
  CChangesetNode* pSecond = AsChangeset(aNodes[1]);
  if (pFirst == nullptr || pSecond == nullptr)
    return false;
  // The order of selection does not matter: references 12 and 8 picked in that order are swapped,
  // so 8 goes left. Equal references stay as selected.
  if (pFirst->GetChange().nRefNo > pSecond->GetChange().nRefNo)
    std::swap(pFirst, pSecond);
  // Read after the checks on the rows, because the path needs the online view and its stream list.
  // The output strings are left untouched on every false return.
  const VCM::CString strPath = StreamPath();
  if (strPath.IsEmpty())
    return false;
  strLeft = StreamPoint(strPath, pFirst->GetChange().pszID);
  strRight = StreamPoint(strPath, pSecond->GetChange().pszID);
  return true;
}

void CArchivedChangesetsNode::OpenCompare(CPerspectivePtr perspective, const VCM::CString& strLeft,
                                          const VCM::CString& strRight)
{
  CReposNodeFactory* pRepos = GetStreamFactory()->GetReposFactory();
  CNodePtr compare(pRepos->GetStreamCompareNode(strLeft, strRight));
  // Without a compare node or a perspective nothing opens, and the caller is not told.
  if (compare && perspective)
    perspective->OpenWindow(compare, WND_LAUNCH_DEFAULT, 0);
}

} // namespace VWX
} // namespace KOLVEX
