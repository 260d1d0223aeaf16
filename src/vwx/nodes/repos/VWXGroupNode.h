#pragma once
// One group of a server, kept by the connection node factory per group ID; a later request overwrites its record.

#include "VROGroup.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CGroupNode : public CNode
{
public:
  CGroupNode(CConnectionNodeFactory* pFactory, const VRO::TGroup& record)
    : CNode(NODE_TYPE_GROUP, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.strName, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.strName; }
  const VRO::TGroup& GetGroup() const { return m_tRecord; }
  void SetGroup(const VRO::TGroup& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  uint32_t GetKey() const { return m_tRecord.nID; }

private:
  VRO::TGroup m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
