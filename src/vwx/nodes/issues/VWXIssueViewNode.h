#pragma once
// One saved issue view of a repository.

#include "VROIssueView.h"
#include "VWXRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueViewNode : public TRecordNode<VRO::TIssueView>
{
public:
  CIssueViewNode(CReposNodeFactory* pFactory, const VRO::TIssueView& record);
};

} // namespace VWX
} // namespace KOLVEX
