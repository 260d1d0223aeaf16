#pragma once
// The policy sets of a server; their list comes with the policy administration.

#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CPolicySetsNode : public CNode
{
public:
  explicit CPolicySetsNode(CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_POLICY_SETS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Policy Sets"), STYLE_CAN_OPEN)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
