#pragma once
// One entry of a server's event log, kept per event ID; a later request overwrites its record.

#include "VROEvent.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CEventNode : public CNode
{
public:
  CEventNode(CConnectionNodeFactory* pFactory, const VRO::TEvent& record)
    : CNode(NODE_TYPE_EVENT, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.strName, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.strName; }
  const VRO::TEvent& GetEvent() const { return m_tRecord; }
  void SetEvent(const VRO::TEvent& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  uint32_t GetKey() const { return m_tRecord.nID; }

private:
  VRO::TEvent m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
