#include "VWXChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetNode::CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CHANGESET, pFactory, change)
{
}

// The columns of the changeset lists: ID text, description, client, date,
// and the full path of the stream, which the lists of several streams show.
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
  case N_STREAM_COL:
    return StreamPath();
  default:
    return VCM::CString();
  }
}

// From the stream's record the factory keeps: a row is drawn without a
// request.
VCM::CString CChangesetNode::StreamPath() const
{
  const CStreamNodeFactory* pFactory = static_cast<const CStreamNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || pFactory->GetStream().strPath.empty())
    return VCM::CString();
  const VCM::CString& strPath = pFactory->GetStream().strPath;
  if (strPath.StartsWith(L"/"))
    return strPath;
  return VCM::CString(L"/") + strPath;
}

} // namespace VWX
} // namespace KOLVEX
