/*
 * Applies the theme's text colour at construction through a static method that also serves plain
 * wxStaticText labels.
 */
#include "VWXStaticTextCtrl.h"

#include "VWXKitHost.h"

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
  int nTheme = 0;
  wxColour tBackground, tForeground;
  // With no label or no theme reported, nothing is set and the label keeps its present colour.
  if (pCtrl != nullptr && CKitHost::GetTheme(nTheme, tBackground, tForeground))
    pCtrl->SetForegroundColour(tForeground);
}

} // namespace VWX
} // namespace KOLVEX
