#include "VWXCurrentChangesetNode.h"

#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPerspective.h"
#include "VWXWSChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

VRO::TChange Named(const VCM::CString& strName, const VCM::CString& strDescription)
{
  VRO::TChange change;
  change.pszID = strName;
  change.pszDescription = strDescription;
  return change;
}

} // namespace

CCurrentChangesetNode::CCurrentChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CURRENT_CHANGESET, pFactory, change)
{
  CNodeCallLog::Record(this, "CCurrentChangesetNode");
}

CCurrentChangesetNode::CCurrentChangesetNode(CNodeFactory* pFactory, const VCM::CString& strName,
                                             const VCM::CString& strDescription)
  : CChangeRecordNode(NODE_TYPE_CURRENT_CHANGESET, pFactory, Named(strName, strDescription))
{
}

void CCurrentChangesetNode::UpdateChange(const VRO::TChange& change)
{
  CChangeRecordNode::UpdateChange(change);
  CNodeCallLog::Record(this, "UpdateChange");
}

bool CCurrentChangesetNode::SubmitChanges(CPerspectivePtr perspective, const VCM::CArray<unsigned int>& aItemIDs,
                                          bool /*bCheck*/)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !perspective || !perspective->OnPreSubmit())
    return false;
  CWSChangesetDlgNodePtr dialog = pFactory->GetWSChangesetDlgNode(GetChange(), CHANGESET_DLG_SUBMIT, aItemIDs);
  if (!static_cast<CWSChangesetDlgNode*>(dialog))
    return false;
  perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
  return true;
}

bool CCurrentChangesetNode::SubmitChanges(CPerspectivePtr perspective)
{
  return SubmitChanges(perspective, VCM::CArray<unsigned int>(), true);
}

} // namespace VWX
} // namespace KOLVEX
