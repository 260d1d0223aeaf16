#pragma once
// A styled-text control that is also the core's XML formatter: an XML
// document parsed through it arrives as its pretty-printed lines, each
// appended to the text with a line feed. The base of the text editor.

#include "VCMXMLFormatter.h"

#include <wx/stc/stc.h>

namespace KOLVEX {
namespace VWX {

class CEditFrameXMLParser : public wxStyledTextCtrl, public VCM::CXMLFormatter
{
public:
  CEditFrameXMLParser(wxWindow* pParent, long nStyle);

  void AddFormattedLine(const VCM::CString& strLine) override;
  // The control's text is cleared by whoever starts a new document.
  void ResetFormatter() override;
  // Always the whole document.
  bool ProcessMoreLines() const override;
};

} // namespace VWX
} // namespace KOLVEX
