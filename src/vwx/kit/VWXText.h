#pragma once
// A text control in the theme's text and background colours, taken once
// when it is made.

#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

class CText : public wxTextCtrl
{
public:
  CText(wxWindow* pParent, int nId, const wxString& strValue, const wxPoint& tPosition, const wxSize& tSize,
        long nStyle, const wxValidator& tValidator, const wxString& strName);

  // For any text control, the client's or the toolkit's.
  static void UpdateColours(wxTextCtrl* pCtrl);
};

} // namespace VWX
} // namespace KOLVEX
