#pragma once
// One row of a project item's history.

#include "VROStreamDataHistory.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamDataHistoryItemNode : public TRecordNode<VRO::TStreamDataHistory>
{
public:
  CStreamDataHistoryItemNode(CReposNodeFactory* pFactory, const VRO::TStreamDataHistory& record);
};

} // namespace VWX
} // namespace KOLVEX
