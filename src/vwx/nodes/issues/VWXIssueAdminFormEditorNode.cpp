#include "VWXIssueAdminFormEditorNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueTypeEnum.h"
#include "VWXFormEditorTool.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXPerspectivePtr.h"
#include "VWXWndDetail.h"

namespace KOLVEX {
namespace VWX {

int32_t CIssueAdminFormEditorNode::GetDisplayWndType()
{
  return IWndDetail::WND_TYPE_FORM_EDITOR;
}

// The stored form is read before the window is made, so no wait on the
// server turns the event loop over a window half made.
IWndDetail* CIssueAdminFormEditorNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail*, unsigned int)
{
  CFrameBase* pFrame = GetMainFrameBase();
  IFormEditorTool* pTool = FormEditorTool();
  if (pTool == nullptr)
  {
    if (pFrame != nullptr)
      pFrame->DisplayErrorMsg(L"The form editor is not available in this program.", false);
    return nullptr;
  }
  CConnectionNodeFactory* pFactory = GetNodeFactory() != nullptr ? GetNodeFactory()->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VCM::CString strXrc;
  if (pTypes == nullptr || pTypes->GetXRC(m_tType.nId, 0, 0, strXrc) != 0)
  {
    if (pFrame != nullptr)
      pFrame->DisplayErrorMsg(L"Unable to read the issue type's form from the server.", true);
    return nullptr;
  }
  return pTool->MakeFormEditor(perspective.GetContainingWnd(), perspective, m_tType.nId, pFactory, m_tType.strName,
                               strXrc);
}

} // namespace VWX
} // namespace KOLVEX
