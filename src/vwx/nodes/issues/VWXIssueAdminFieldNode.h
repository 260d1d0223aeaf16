#pragma once
// One field of an issue type, kept per field ID; a later request overwrites its record.

#include "VROIssueField.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminFieldNode : public CNode
{
public:
  CIssueAdminFieldNode(CConnectionNodeFactory* pFactory, const VRO::TIssueField& record)
    : CNode(NODE_TYPE_ISSUE_ADMIN_FIELD, pFactory, IMG_APPLICATION, IMG_APPLICATION, record.strName, STYLE_TREE_LEAF), m_tRecord(record)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tRecord.strName; }
  const VRO::TIssueField& GetField() const { return m_tRecord; }
  void SetField(const VRO::TIssueField& record) { m_tRecord = record; }
  // The key the connection node factory keeps the node under.
  uint32_t GetKey() const { return m_tRecord.nID; }

private:
  VRO::TIssueField m_tRecord;
};

} // namespace VWX
} // namespace KOLVEX
