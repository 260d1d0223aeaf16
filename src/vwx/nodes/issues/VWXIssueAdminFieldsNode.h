#pragma once
// The fields of one issue type. Kept by the connection node factory per issue type ID.

#include "VROIssueType.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminFieldsNode : public CNode
{
public:
  CIssueAdminFieldsNode(CConnectionNodeFactory* pFactory, const VRO::TIssueType& type)
    : CNode(NODE_TYPE_ISSUE_ADMIN_FIELDS, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Fields"), STYLE_CAN_OPEN), m_tType(type)
  {
  }

  // The factory keeps the node under the type's ID and never updates it.
  const VRO::TIssueType& GetIssueType() const { return m_tType; }
  uint32_t GetKey() const { return m_tType.nId; }

private:
  VRO::TIssueType m_tType;
};

} // namespace VWX
} // namespace KOLVEX
