#pragma once
// The panel that holds a perspective inside a host program's window. The
// client tests windows for being one.

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CEmbeddedPanel : public wxPanel
{
public:
  CEmbeddedPanel();
  CEmbeddedPanel(wxWindow* pParent, int nId);

private:
  wxDECLARE_DYNAMIC_CLASS(CEmbeddedPanel);
};

} // namespace VWX
} // namespace KOLVEX
