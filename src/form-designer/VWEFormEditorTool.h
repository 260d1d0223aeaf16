#pragma once
// The form editor window behind the client's form-editor interface. One
// instance installs itself for as long as it lives; the program that links
// the client and the designer keeps one for its whole run.

#include "VWXFormEditorTool.h"

namespace KOLVEX {
namespace VWE {

class CFormEditorTool : public VWX::IFormEditorTool
{
public:
  CFormEditorTool();
  ~CFormEditorTool() override;
  CFormEditorTool(const CFormEditorTool&) = delete;
  CFormEditorTool& operator=(const CFormEditorTool&) = delete;

  VWX::IWndDetail* MakeFormEditor(wxWindow* pParent, VWX::CPerspectivePtr perspective, uint32_t nTypeID,
                                  VWX::CConnectionNodeFactory* pFactory, const VCM::CString& strTypeName,
                                  const VCM::CString& strStoredXrc) override;
};

} // namespace VWE
} // namespace KOLVEX
