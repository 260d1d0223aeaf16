#include "VWXHelpController.h"

#include "VWXToolkitSettings.h"

#include <wx/event.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/splitter.h>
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
  {
    pTop->Bind(wxEVT_CHAR_HOOK, &CHelpController::OnCharHook, this);
    KeepNavigationRoom(pTop);
  }
  return pWindow;
}

// The toolkit's help window puts its divider where its settings say and
// lets the window shrink freely: its contents, index and search pages were
// laid out narrower or lower than their controls need ("Whole words only"
// once the window was enlarged), and GTK complained. The divider keeps the
// pages' width, and the window the room of the pages beside an equally
// wide text.
void CHelpController::KeepNavigationRoom(wxWindow* pTop)
{
  wxHtmlHelpWindow* pHelp = GetHelpWindow();
  wxSplitterWindow* pSplitter = nullptr;
  for (wxWindow* pChild : pHelp != nullptr ? pHelp->GetChildren() : wxWindowList())
    pSplitter = pSplitter != nullptr ? pSplitter : dynamic_cast<wxSplitterWindow*>(pChild);
  if (pSplitter == nullptr || !pSplitter->IsSplit())
    return;
  const wxSize tPages = pSplitter->GetWindow1()->GetBestSize();
  pSplitter->SetMinimumPaneSize(tPages.x);
  if (pSplitter->GetSashPosition() < tPages.x)
    pSplitter->SetSashPosition(tPages.x);
  const wxSize tAround = pTop->GetSize() - pSplitter->GetSize();
  pTop->SetMinSize(wxSize(2 * tPages.x + pSplitter->GetSashSize(), tPages.y) + tAround);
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
