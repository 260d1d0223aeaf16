#pragma once
// One merge rule of a repository.

#include "VROMergePath.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathNode : public TRecordNode<VRO::TMergePath>
{
public:
  CMergePathNode(CReposNodeFactory* pFactory, const VRO::TMergePath& record);

  // Takes the rule's newer record.
  void UpdateMergePath(const VRO::TMergePath& path) { SetRecord(path); }
};

} // namespace VWX
} // namespace KOLVEX
