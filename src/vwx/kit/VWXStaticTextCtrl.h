#pragma once
// A label in the theme's text colour; its background stays the parent's.

#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

class CStaticTextCtrl : public wxStaticText
{
public:
  CStaticTextCtrl(wxWindow* pParent, int nId, const wxString& strLabel, const wxPoint& tPosition, const wxSize& tSize,
                  long nStyle, const wxString& strName);

  static void UpdateColours(wxStaticText* pCtrl);
};

} // namespace VWX
} // namespace KOLVEX
