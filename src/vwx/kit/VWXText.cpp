/*
 * Colours a text control from the host's theme, in the constructor or on request for an existing
 * wxTextCtrl.
 */
#include "VWXText.h"

#include "VWXKitHost.h"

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
  int nTheme = 0;
  wxColour tBackground, tForeground;
  // A null control or a host without a theme leaves both colours untouched.
  if (pCtrl == nullptr || !CKitHost::GetTheme(nTheme, tBackground, tForeground))
    return;
  pCtrl->SetForegroundColour(tForeground);
  pCtrl->SetBackgroundColour(tBackground);
}

} // namespace VWX
} // namespace KOLVEX
