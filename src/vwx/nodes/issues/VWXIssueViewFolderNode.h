#pragma once
// A folder of saved issue views.

#include "VROIssueView.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueViewFolderNode : public TRecordNode<VRO::TIssueView>
{
public:
  CIssueViewFolderNode(CReposNodeFactory* pFactory, const VRO::TIssueView& record);
};

} // namespace VWX
} // namespace KOLVEX
