/*
 * Builds changeset nodes from a full change record, or from a name and description that are first
 * put into one. Construction from a record and later updates are noted in the call log;
 * construction from a name is not.
 */
#include "VWXCurrentChangesetNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

namespace {

VRO::TChange Named(const VCM::CString& strName, const VCM::CString& strDescription)
{
  // Fields other than these two keep the record's defaults.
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
  // The base takes the record first, so the log entry follows a finished update.
  CChangeRecordNode::UpdateChange(change);
  CNodeCallLog::Record(this, "UpdateChange");
}

} // namespace VWX
} // namespace KOLVEX
