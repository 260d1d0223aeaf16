#pragma once
// A plain top-level frame of the client, without the main window's
// services.

#include "VCMString.h"

#include <wx/frame.h>

namespace KOLVEX {
namespace VWX {

class CFrameCmn : public wxFrame
{
public:
  // For creation in two steps.
  CFrameCmn();
  CFrameCmn(wxWindow* pParent, int nId, const VCM::CString& strTitle, const wxPoint& tPosition, const wxSize& tSize,
            long nStyle, const VCM::CString& strName);

  // The first show gives the controls and the window real sizes for GTK's
  // first layout (CToolkitSettings::PrepareFirstShow).
  bool Show(bool bShow = true) override;
};

} // namespace VWX
} // namespace KOLVEX
