#pragma once
// A version's burndown report.

#include "VROStreamData.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CVersionReportNode : public TRecordNode<VRO::TStreamData>
{
public:
  CVersionReportNode(CReposNodeFactory* pFactory, const VRO::TStreamData& record);
};

} // namespace VWX
} // namespace KOLVEX
