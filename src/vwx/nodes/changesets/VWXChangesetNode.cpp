#include "VWXChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetNode::CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CHANGESET, pFactory, change)
{
}

// The columns of the changeset lists: ID text, description, client, date.
VCM::CString CChangesetNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetChange();
  switch (nColumn)
  {
  case 0:
    return change.pszID;
  case 1:
    return VCM::GetBriefDescription(change.pszDescription, false);
  case 2:
    return change.pszClientName;
  case 3:
    return change.oTimestamp.IsSet() ? change.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  default:
    return VCM::CString();
  }
}

} // namespace VWX
} // namespace KOLVEX
