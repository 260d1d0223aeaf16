#pragma once
// A small read-only box showing a sample text in a display style, so that
// an option page can show how a font or colour choice will look.

#include "VCMString.h"

#include <wx/textctrl.h>

namespace KOLVEX {

namespace VRO {
class CColour;
class CFontsInfo;
} // namespace VRO

namespace VWX {

class CTextPreviewCtrl : public wxTextCtrl
{
public:
  CTextPreviewCtrl(wxWindow* pParent, const VCM::CString& strSample, const wxPoint& tPosition, const wxSize& tSize);
  ~CTextPreviewCtrl() override;

  // The style's colours and a font of the given size (the style's own size
  // value is not used); the box becomes as high as a line of it plus 5.
  void SetDetails(const VRO::CFontsInfo& tStyle, int nPointSize);
  // The background only; text colour and font stay.
  void SetDetails(const VRO::CColour& tColour);

  const VCM::CString& GetSample() const { return m_strSample; }

private:
  VCM::CString m_strSample;
};

} // namespace VWX
} // namespace KOLVEX
