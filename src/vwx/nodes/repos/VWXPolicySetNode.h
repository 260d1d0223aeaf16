#pragma once
// One policy set of a server, kept per policy set ID; a later request stores its record again.

#include "VROPolicySet.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CPolicySetNode : public CNode
{
public:
  CPolicySetNode(const VRO::TPolicySet& policySet, CConnectionNodeFactory* pFactory)
    : CNode(NODE_TYPE_POLICY_SET, pFactory, IMG_APPLICATION, IMG_APPLICATION, policySet.strName, STYLE_TREE_LEAF),
      m_tPolicySet(policySet)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tPolicySet.strName; }
  const VRO::TPolicySet& GetPolicySet() const { return m_tPolicySet; }
  uint32_t GetKey() const { return m_tPolicySet.nID; }
  void Update(const VRO::TPolicySet& policySet) { m_tPolicySet = policySet; }

private:
  VRO::TPolicySet m_tPolicySet;
};

} // namespace VWX
} // namespace KOLVEX
