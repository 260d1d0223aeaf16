#include "VWXIntegChangesetNode.h"

#include "VWXNodeCallLog.h"

namespace KOLVEX {
namespace VWX {

CIntegChangesetNode::CIntegChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_INTEG_CHANGESET, pFactory, change)
{
  CNodeCallLog::Record(this, "CIntegChangesetNode");
}

void CIntegChangesetNode::ReplaceChange(const VRO::TChange& change)
{
  SetChange(change);
  CNodeCallLog::Record(this, "ReplaceChange");
}

} // namespace VWX
} // namespace KOLVEX
