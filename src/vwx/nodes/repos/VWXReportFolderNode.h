#pragma once
// A folder of reports of a repository.

#include "VROReport.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CReportFolderNode : public TRecordNode<VRO::TReport>
{
public:
  CReportFolderNode(CReposNodeFactory* pFactory, const VRO::TReport& record);
};

} // namespace VWX
} // namespace KOLVEX
