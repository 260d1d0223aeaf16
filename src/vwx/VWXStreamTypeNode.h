#pragma once
// A project item: project, version, feature, task or release. So far it
// holds the item's record, whose name is its tree text, and lists its
// children through the task filter.

#include "VROStreamData.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamTypeNode : public CNode
{
public:
  CStreamTypeNode(CNodeFactory* pFactory, const VRO::TStreamData& data);

  const VRO::TStreamData& GetStreamData() const { return m_tData; }
  void ConstructFilterObject(CPerspectivePtr perspective) override;

private:
  VRO::TStreamData m_tData;
};

} // namespace VWX
} // namespace KOLVEX
