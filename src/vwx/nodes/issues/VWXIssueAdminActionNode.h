#pragma once
// One action of an issue type's workflow, kept per action ID; a later request replaces the record and the flag and redraws it.

#include "VROIssueAction.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueAdminActionNode : public CNode
{
public:
  CIssueAdminActionNode(CConnectionNodeFactory* pFactory, const VRO::TIssueAction& action, bool bFlag)
    : CNode(NODE_TYPE_ISSUE_ADMIN_ACTION, pFactory, IMG_APPLICATION, IMG_APPLICATION, action.strName, STYLE_TREE_LEAF),
      m_tAction(action), m_bFlag(bFlag)
  {
  }

  VCM::CString GetTreeTxt() const override { return m_tAction.strName; }
  const VRO::TIssueAction& GetAction() const { return m_tAction; }
  bool GetFlag() const { return m_bFlag; }
  uint32_t GetKey() const { return m_tAction.nId; }
  void UpdateAction(const VRO::TIssueAction& action, bool bFlag)
  {
    m_tAction = action;
    m_bFlag = bFlag;
    SetDirty(false);
  }

private:
  VRO::TIssueAction m_tAction;
  bool m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
