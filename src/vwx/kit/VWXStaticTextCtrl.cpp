#include "VWXStaticTextCtrl.h"

#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

CStaticTextCtrl::CStaticTextCtrl(wxWindow* pParent, int nId, const wxString& strLabel, const wxPoint& tPosition,
                                 const wxSize& tSize, long nStyle, const wxString& strName)
  : wxStaticText(pParent, nId, strLabel, tPosition, tSize, nStyle, strName)
{
  UpdateColours(this);
}

void CStaticTextCtrl::UpdateColours(wxStaticText* pCtrl)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pCtrl != nullptr && pFrame != nullptr)
    pCtrl->SetForegroundColour(pFrame->GetThemeForegroundColour());
}

} // namespace VWX
} // namespace KOLVEX
