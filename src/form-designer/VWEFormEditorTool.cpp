/*
 * Registers itself with the client while it lives and, on request, opens an editor window with the
 * stored form loaded.
 */
#include "VWEFormEditorTool.h"

#include "VWEFrame.h"
#include "VWESelectionFrame.h"

namespace KOLVEX {
namespace VWE {

CFormEditorTool::CFormEditorTool()
{
  VWX::InstallFormEditorTool(this);
}

CFormEditorTool::~CFormEditorTool()
{
  VWX::RemoveFormEditorTool(this);
}

VWX::IWndDetail* CFormEditorTool::MakeFormEditor(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nTypeID,
                                                 VWX::CConnectionNodeFactory* pFactory, const VCM::CString& strTypeName,
                                                 const VCM::CString& strStoredXrc)
{
  CSelectionFrame* pWnd = new CSelectionFrame(pParent, perspective, nTypeID, pFactory, strTypeName);
  // The load's result is not passed on: a text that does not parse still gives a window.
  pWnd->GetFrame()->LoadFromXrc(strStoredXrc, false);
  return pWnd;
}

} // namespace VWE
} // namespace KOLVEX
