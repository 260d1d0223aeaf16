#pragma once
// The history of a project item.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamDataHistoryNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamDataHistoryNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
