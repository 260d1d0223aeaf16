/*
 * Shows one merge rule as a tree node and gathers the changeset lists below it. Its text is worked
 * out from the stored record and the stream paths of a server view, so it depends on both.
 * UpdateMergePath swaps the record, and the next DoRefreshEx hands that record to the factory for
 * each child list. The lists read their own rows.
 */
#include "VWXMergePathNode.h"

#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXMergePathExcludedChangesetsNode.h"
#include "VWXMergePathInProgressChangesetsNode.h"
#include "VWXMergePathMergedChangesetsNode.h"
#include "VWXMergePathPartialChangesetsNode.h"
#include "VWXMergePathPendingChangesetsNode.h"
#include "VWXMergePathUnmergedChangesetsNode.h"
#include "VWXMergeRuleView.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_MERGE_RULE = static_cast<EImageId>(114);

// Null lists are dropped here, so a list the factory does not supply leaves no empty child behind.
template <class TPtr>
void AddList(VCM::CArray<CNodePtr>& aChildren, TPtr list)
{
  CNodePtr node(list);
  if (static_cast<CNode*>(node) != nullptr)
    aChildren.Add(node);
}

} // namespace

CMergePathNode::CMergePathNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record)
  : TRecordNode<VRO::TMergePath>(NODE_TYPE_MERGE_PATH, pFactory, IMG_MERGE_RULE, record, VCM::CString(), STYLE_CAN_OPEN)
{
  SetNodeName(GetMergePathName());
}

CReposNodeFactory* CMergePathNode::GetReposFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

void CMergePathNode::UpdateMergePath(const VRO::TMergePath& path)
{
  // Compared before SetRecord, since afterwards GetRecord would give the new record. A count going
  // from 3 to 4 leads to SetDirty; 3 to 3 stores the record without it.
  const bool bCountChanged = path.nPendingCount != GetRecord().nPendingCount;
  SetRecord(path);
  if (bCountChanged)
    SetDirty(false);
}

VCM::CString CMergePathNode::GetMergePathName() const
{
  VCM::CString strName;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetMergeRuleView(GetReposFactory());
  if (!view.IsOk())
    return strName;
  const VRO::TMergePath& rule = GetRecord();
  if (VRO::CStreamEnum* pStreams = view->GetStreamEnum())
  {
    const VCM::CString strSrc = pStreams->GetPathFromID(rule.nSrcStreamID, true);
    const VCM::CString strDst = pStreams->GetPathFromID(rule.nDstStreamID, true);
    strName.DoFormatUnicode(L"%s -> %s", strSrc.wc_str(), strDst.wc_str());
  }
  // Source a, destination b and a count of 3 give "a -> b (3)". The result goes into a second
  // string because strName is itself an argument of the format.
  if (rule.nPendingCount != 0)
  {
    VCM::CString strCounted;
    strCounted.DoFormatUnicode(L"%s (%d)", strName.wc_str(), static_cast<int>(rule.nPendingCount));
    strName = strCounted;
  }
  return strName;
}

VCM::CString CMergePathNode::GetTreeTxt() const
{
  // Built anew on each call, so a changed count shows without another SetNodeName.
  return GetMergePathName();
}

bool CMergePathNode::IsBold()
{
  return GetRecord().nPendingCount != 0;
}

bool CMergePathNode::HasPartialList() const
{
  CReposNodeFactory* pFactory = GetReposFactory();
  // Each step may give null; without a connection the answer is false and DoRefreshEx leaves the
  // partial list out.
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pConnection = pProxy != nullptr ? pProxy->GetProxy() : nullptr;
  return pConnection != nullptr && pConnection->IsServerVersionAtLeast(2012, 2, true);
}

// Always in this order; each list is the factory's, handed the fresh rule.
bool CMergePathNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CReposNodeFactory* pFactory = GetReposFactory();
  if (pFactory == nullptr)
    return true;
  const VRO::TMergePath& rule = GetRecord();
  AddList(aChildren, pFactory->GetMergePathMergedChangesetsNode(rule));
  AddList(aChildren, pFactory->GetMergePathInProgressChangesetsNode(rule));
  AddList(aChildren, pFactory->GetMergePathPendingChangesetsNode(rule));
  AddList(aChildren, pFactory->GetMergePathUnmergedChangesetsNode(rule));
  if (HasPartialList())
    AddList(aChildren, pFactory->GetMergePathPartialChangesetsNode(rule));
  AddList(aChildren, pFactory->GetMergePathExcludedChangesetsNode(rule));
  return true;
}

} // namespace VWX
} // namespace KOLVEX
