/*
 * Keeps one task's record in a tree leaf and marks the node dirty only when an update differs from
 * that record.
 */
#include "VWXMyTaskNode.h"

#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMyTaskNode::CMyTaskNode(CReposNodeFactory* pFactory, const VDB::TTaskRecord& record)
  : TRecordNode<VDB::TTaskRecord>(NODE_TYPE_MY_TASK, pFactory, record, record.strName, STYLE_TREE_LEAF)
{
}

void CMyTaskNode::UpdateTask(const VDB::TTaskRecord& task)
{
  if (task == GetRecord())
    return;
  SetRecord(task);
  SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
