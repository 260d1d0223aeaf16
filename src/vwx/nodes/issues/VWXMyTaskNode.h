#pragma once
// One of the user's own tasks.

#include "VDBTaskRecord.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyTaskNode : public TRecordNode<VDB::TTaskRecord>
{
public:
  CMyTaskNode(CReposNodeFactory* pFactory, const VDB::TTaskRecord& record);

  // Takes a changed record and has the node's windows redraw it.
  void UpdateTask(const VDB::TTaskRecord& task);
};

} // namespace VWX
} // namespace KOLVEX
