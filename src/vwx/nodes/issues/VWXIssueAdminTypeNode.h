#pragma once
// One issue type of a server, kept per issue type ID; a later request replaces its record when it differs.

#include "VROIssueType.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminTypeNode : public CNode
{
public:
  CIssueAdminTypeNode(CConnectionNodeFactory* pFactory, const VRO::TIssueType& type)
    : CNode(NODE_TYPE_ISSUE_ADMIN_TYPE, pFactory, IMG_APPLICATION, IMG_APPLICATION, type.strName, STYLE_CAN_OPEN),
      m_tType(type)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tType.strName; }
  const VRO::TIssueType& GetIssueType() const { return m_tType; }
  // The type's form.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  uint32_t GetKey() const { return m_tType.nId; }
  // No refresh: the type's own lists refresh themselves.
  void UpdateType(const VRO::TIssueType& type)
  {
    if (type != m_tType)
      m_tType = type;
  }

private:
  VRO::TIssueType m_tType;
};

} // namespace VWX
} // namespace KOLVEX
