#pragma once
// Above each compare tree: the side's description and the "..." button
// that picks another snapshot. Both carry the id given, so a click and the
// text's events reach the parent under it.

#include "VCMString.h"

#include <wx/panel.h>

class wxButton;
class wxTextCtrl;

namespace KOLVEX {
namespace VWC {

class CCompareTreeHeader : public wxPanel
{
public:
  CCompareTreeHeader(wxWindow* pParent, bool bAllowPick, const VCM::CString& strHeader, int nId);

  // Sets the text (its text event fires) and refreshes it.
  void SetHeader(const VCM::CString& strText);
  void AllowPick(bool bAllow);

  wxTextCtrl* m_headerText;
  wxButton* m_pickButton;
};

} // namespace VWC
} // namespace KOLVEX
