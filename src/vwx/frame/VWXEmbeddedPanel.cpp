#include "VWXEmbeddedPanel.h"

#include "VWXApplication.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int ID_ROUTED_FIRST = 20000;
const int ID_ROUTED_LAST = 20393;
// The kind whose perspectives-toolbar command the panel answers to.
const TPspType EMBEDDED_PANEL_TYPE = static_cast<TPspType>(5);
const EImageId EMBEDDED_PANEL_IMAGE = static_cast<EImageId>(41);

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CEmbeddedPanel, wxPanel);

wxBEGIN_EVENT_TABLE(CEmbeddedPanel, wxPanel)
  EVT_MENU_RANGE(ID_ROUTED_FIRST, ID_ROUTED_LAST, CEmbeddedPanel::OnCmd)
  EVT_BUTTON(wxID_ANY, CEmbeddedPanel::OnCmd)
  EVT_UPDATE_UI_RANGE(ID_ROUTED_FIRST, ID_ROUTED_LAST, CEmbeddedPanel::OnUpdateUI)
  EVT_IDLE(CEmbeddedPanel::OnIdle)
wxEND_EVENT_TABLE()

CEmbeddedPanel::CEmbeddedPanel() : CPerspective(EMBEDDED_PANEL_TYPE, L"Embedded Panel", EMBEDDED_PANEL_IMAGE, 0) {}

CEmbeddedPanel::CEmbeddedPanel(wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
    CPerspective(EMBEDDED_PANEL_TYPE, L"Embedded Panel", EMBEDDED_PANEL_IMAGE, 0)
{
  Bind(wxEVT_DESTROY, &CEmbeddedPanel::OnDestroy, this);
}

// Hosted, no client frame is above the panel to route its commands.
bool CEmbeddedPanel::ProcessEvent(wxEvent& event)
{
  const wxEventType nType = event.GetEventType();
  CApplication* pApp = CApplication::GetInstance();
  const bool bHosted = pApp != nullptr && pApp->GetAppMode() != CApplication::APP_MODE_GUI;
  if (bHosted && (nType == wxEVT_MENU || nType == wxEVT_UPDATE_UI))
  {
    if (wxEvtHandler* pFrame = GetMainFrameWindow())
      return pFrame->ProcessEvent(event);
  }
  return wxPanel::ProcessEvent(event);
}

void CEmbeddedPanel::OnCmd(wxCommandEvent& event)
{
  if (!HandleCmd(event.GetId()))
    event.Skip();
}

void CEmbeddedPanel::OnUpdateUI(wxUpdateUIEvent& event)
{
  HandleUpdateUI(event);
}

// No client frame gives the panel's controls their idle updates.
void CEmbeddedPanel::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  UpdateWindowUI(wxUPDATE_UI_RECURSE | wxUPDATE_UI_FROMIDLE);
}

// A panel whose window the host destroyed without deleting it goes at the
// next idle turn. One already being deleted must not be deleted twice.
void CEmbeddedPanel::OnDestroy(wxWindowDestroyEvent& event)
{
  event.Skip();
  if (event.GetEventObject() != this || IsBeingDeleted() || wxPendingDelete.Member(this))
    return;
  wxPendingDelete.Append(this);
}

} // namespace VWX
} // namespace KOLVEX
