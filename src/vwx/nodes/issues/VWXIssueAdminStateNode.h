#pragma once
// One state of an issue type's workflow, kept per state ID; a later request overwrites its record.

#include "VROIssueState.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminStateNode : public CNode
{
public:
  CIssueAdminStateNode(CConnectionNodeFactory* pFactory, const VRO::TIssueState& record)
    : CNode(NODE_TYPE_ISSUE_ADMIN_STATE, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.strName, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.strName; }
  const VRO::TIssueState& GetState() const { return m_tRecord; }
  void SetState(const VRO::TIssueState& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  uint32_t GetKey() const { return m_tRecord.nId; }

private:
  VRO::TIssueState m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
