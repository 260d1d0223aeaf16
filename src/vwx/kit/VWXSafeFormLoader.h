#pragma once
// Builds a panel from a form a server gave (an issue type's XRC text). The
// text is checked first (CFormTextCheck); a text that passes goes to a
// loader of the form's own, which knows only the classes a form may hold,
// creates no subclass, reads no file and is gone after the one load, so
// nothing of the form outlives it and the next load reads the text anew.
// Whatever fails comes back as one reason: the first broken rule, or the
// toolkit's first complaint.

#include "VCMString.h"

#include <wx/string.h>

class wxPanel;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CSafeFormLoader
{
public:
  // Creates pPanel, not yet a window, as the form's panel resource of that
  // name under pParent. False leaves pPanel uncreated, with the reason.
  static bool LoadPanel(wxPanel* pPanel, wxWindow* pParent, const VCM::CString& strText, const wxString& strName,
                        VCM::CString& strReason);
};

} // namespace VWX
} // namespace KOLVEX
