#pragma once
// The recent activity of a project item.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamDataHistoryActivityNode : public TRecordNode<VRO::TStreamData>
{
public:
  CStreamDataHistoryActivityNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
