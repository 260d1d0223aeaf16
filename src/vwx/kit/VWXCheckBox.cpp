/*
 * Sets the theme's text colour on a check box, doing nothing for a null control or when GetTheme
 * returns false.
 */
#include "VWXCheckBox.h"

#include "VWXKitHost.h"

#include <wx/checkbox.h>

namespace KOLVEX {
namespace VWX {

void CCheckBox::UpdateColours(wxCheckBox* pCtrl)
{
  int nTheme = 0;
  wxColour tBackground, tForeground;
  if (pCtrl != nullptr && CKitHost::GetTheme(nTheme, tBackground, tForeground))
    pCtrl->SetForegroundColour(tForeground);
}

} // namespace VWX
} // namespace KOLVEX
