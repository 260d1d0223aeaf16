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
};

} // namespace VWX
} // namespace KOLVEX
