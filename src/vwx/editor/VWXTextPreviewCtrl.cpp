/*
 * Fits a read-only text box to a display style: colours are converted to opaque toolkit colours,
 * the font is built from the style, and the box height follows from that font.
 */
#include "VWXTextPreviewCtrl.h"

#include "VROFontsInfo.h"

#include <wx/dcclient.h>
#include <wx/font.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int HEIGHT_MARGIN = 5;
const unsigned char OPAQUE = 255;

wxColour ToColour(const VRO::CColour& tColour)
{
  return wxColour(tColour.Red(), tColour.Green(), tColour.Blue(), OPAQUE);
}

} // namespace

CTextPreviewCtrl::CTextPreviewCtrl(wxWindow* pParent, const VCM::CString& strSample, const wxPoint& tPosition,
                                   const wxSize& tSize)
  : wxTextCtrl(pParent, wxID_ANY, strSample, tPosition, tSize, wxTE_CENTRE | wxTE_RICH | wxTE_READONLY,
               wxDefaultValidator, wxTextCtrlNameStr),
    m_strSample(strSample)
{
}

CTextPreviewCtrl::~CTextPreviewCtrl() {}

// The style keeps the toolkit's older style and weight numbers; the font
// constructor taking them reads both kinds.
void CTextPreviewCtrl::SetDetails(const VRO::CFontsInfo& tStyle, int nPointSize)
{
  SetForegroundColour(ToColour(tStyle.GetTextColour()));
  SetBackgroundColour(ToColour(tStyle.GetBackgroundColour()));
  // The point size comes from the caller; slant, weight, underline and face come from the style.
  const wxFont tFont(nPointSize, wxFONTFAMILY_DEFAULT, static_cast<wxFontStyle>(tStyle.GetStyle()),
                     static_cast<wxFontWeight>(tStyle.GetWeight()), tStyle.IsUnderlined(), tStyle.GetFace());
  SetFont(tFont);
  // The height is measured in the new font, so the font is set on the device context first. A
  // character height of 16 gives a box 21 high; the width stays.
  wxClientDC tDC(this);
  tDC.SetFont(tFont);
  SetSize(GetSize().x, tDC.GetCharHeight() + HEIGHT_MARGIN);
  Refresh();
}

void CTextPreviewCtrl::SetDetails(const VRO::CColour& tColour)
{
  SetBackgroundColour(ToColour(tColour));
  Refresh();
}

} // namespace VWX
} // namespace KOLVEX
