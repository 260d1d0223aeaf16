#pragma once
// The title bar above one side of a comparison: which version that side
// holds, on a background of the side's colour.

#include "VCMString.h"
#include "VROColour.h"

#include <wx/panel.h>

class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CDiffHeaderCtrl : public wxPanel
{
public:
  CDiffHeaderCtrl(wxWindow* pParent, const VCM::CString& strTitle);

  // The shown title, whether set through this class or through any window
  // pointer: the panel's label is what the header shows.
  void SetLabel(const wxString& strText) override;
  // Label and panel, opaque.
  void SetColour(const VRO::CColour& colour);

  wxStaticText* GetLabelCtrl() const { return m_pLabel; }

private:
  wxStaticText* m_pLabel;
};

} // namespace VWX
} // namespace KOLVEX
