/*
 * Appends formatted lines to the control as they come and keeps no state, so a second document
 * follows the first unless the text is cleared between them.
 */
#include "VWXEditFrameXMLParser.h"

namespace KOLVEX {
namespace VWX {

CEditFrameXMLParser::CEditFrameXMLParser(wxWindow* pParent, long nStyle)
  : wxStyledTextCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, nStyle, wxSTCNameStr)
{
}

void CEditFrameXMLParser::AddFormattedLine(const VCM::CString& strLine)
{
  AppendText(strLine + L"\n");
}

void CEditFrameXMLParser::ResetFormatter() {}

bool CEditFrameXMLParser::ProcessMoreLines() const
{
  return true;
}

} // namespace VWX
} // namespace KOLVEX
