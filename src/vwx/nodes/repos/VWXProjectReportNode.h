#pragma once
// A project's progress report.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CProjectReportNode : public TRecordNode<VRO::TStreamData>
{
public:
  CProjectReportNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
