#include "VWXHelpController.h"

#include "VWXToolkitSettings.h"

#include <wx/event.h>
#include <wx/html/helpfrm.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

CHelpController::CHelpController(int nStyle) : wxHtmlHelpController(nStyle, nullptr) {}

// The window is made once and kept until it closes; the hook goes with its
// top-level window, which the toolkit hands every key of its children
// first.
wxWindow* CHelpController::CreateHelpWindow()
{
  const bool bNew = GetHelpWindow() == nullptr;
  wxWindow* pWindow = wxHtmlHelpController::CreateHelpWindow();
  wxWindow* pTop = pWindow != nullptr ? wxGetTopLevelParent(pWindow) : nullptr;
  if (bNew && pTop != nullptr)
    pTop->Bind(wxEVT_CHAR_HOOK, &CHelpController::OnCharHook, this);
  return pWindow;
}

wxHtmlHelpFrame* CHelpController::CreateHelpFrame(wxHtmlHelpData* pData)
{
  wxHtmlHelpFrame* pFrame = wxHtmlHelpController::CreateHelpFrame(pData);
  CToolkitSettings::PrepareFirstShow(pFrame);
  return pFrame;
}

// Escape with no modifier closes; every other key, and Escape with one,
// goes on to the window that has the focus.
void CHelpController::OnCharHook(wxKeyEvent& event)
{
  wxWindow* pTop = wxGetTopLevelParent(static_cast<wxWindow*>(event.GetEventObject()));
  if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && pTop != nullptr)
  {
    pTop->Close();
    return;
  }
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
