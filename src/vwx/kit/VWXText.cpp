#include "VWXText.h"

#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

CText::CText(wxWindow* pParent, int nId, const wxString& strValue, const wxPoint& tPosition, const wxSize& tSize,
             long nStyle, const wxValidator& tValidator, const wxString& strName)
  : wxTextCtrl(pParent, nId, strValue, tPosition, tSize, nStyle, tValidator, strName)
{
  UpdateColours(this);
}

void CText::UpdateColours(wxTextCtrl* pCtrl)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pCtrl == nullptr || pFrame == nullptr)
    return;
  pCtrl->SetForegroundColour(pFrame->GetThemeForegroundColour());
  pCtrl->SetBackgroundColour(pFrame->GetThemeBackgroundColour());
}

} // namespace VWX
} // namespace KOLVEX
