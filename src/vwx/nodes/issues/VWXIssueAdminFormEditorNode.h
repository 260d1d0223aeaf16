#pragma once
// The form of one issue type, which the form designer edits. Kept by the connection node factory per issue type ID.

#include "VROIssueType.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminFormEditorNode : public CNode
{
public:
  CIssueAdminFormEditorNode(CConnectionNodeFactory* pFactory, const VRO::TIssueType& type)
    : CNode(NODE_TYPE_ISSUE_ADMIN_FORM_EDITOR, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Form"), STYLE_CAN_OPEN), m_tType(type)
  {
  }

  // The factory keeps the node under the type's ID and never updates it.
  const VRO::TIssueType& GetIssueType() const { return m_tType; }
  uint32_t GetKey() const { return m_tType.nId; }
  int32_t GetDisplayWndType() override;
  // The form editor over the type's stored form; null, with the reason
  // shown, when the program has no form editor or the form cannot be read.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

private:
  VRO::TIssueType m_tType;
};

} // namespace VWX
} // namespace KOLVEX
