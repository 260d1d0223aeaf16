/*
 * Fits controls into a loaded resource: PlaceOf finds the parent a new control must be made in,
 * and AttachCtrl then hands the control to wxWidgets' XRC system.
 */
#include "VWXWindow.h"

#include <wx/window.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

void CWindow::AttachCtrl(const wchar_t* pszName, wxWindow* pCtrl)
{
  if (pCtrl == nullptr)
    return;
  wxXmlResource::Get()->AttachUnknownControl(pszName != nullptr ? wxString(pszName) : wxString(), pCtrl, nullptr);
}

wxWindow* CWindow::PlaceOf(wxWindow* pWindow, const char* pszName)
{
  wxWindow* pPlace = pWindow->FindWindow(XRCID(pszName));
  return pPlace != nullptr ? pPlace->GetParent() : pWindow;
}

} // namespace VWX
} // namespace KOLVEX
