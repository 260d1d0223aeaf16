// How commands and update-UI queries travel through the main frame: the
// window a context menu was built for, the host panel, the frame's own
// table, the active perspective; and the context menu shown over the frame.

#include "VWXFrame.h"

#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXFrameDefs.h"
#include "VWXPerspective.h"

#include <wx/menu.h>
#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

using namespace FrameDefs;

namespace {

// What the user does while a command yields must not start another command
// in the middle of it.
bool IsUserInput(const wxEvent& event)
{
  if (event.IsCommandEvent())
    return true;
  static const wxEventType aTypes[] = {
    wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP,   wxEVT_LEFT_DCLICK,   wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
    wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MIDDLE_DCLICK, wxEVT_KEY_DOWN,
    wxEVT_KEY_UP,      wxEVT_CHAR,      wxEVT_CONTEXT_MENU};
  for (wxEventType nType : aTypes)
  {
    if (event.GetEventType() == nType)
      return true;
  }
  return false;
}

} // namespace

// A routed command goes first to the open context menu's owner or the host
// panel, from where the toolkit lets it climb back up to this frame: the
// routing flag then sends it to the frame's own table. What nobody below
// handles goes to the active perspective.
bool CFrame::ProcessEvent(wxEvent& event)
{
  if (CApplication::IsInstanceYielding() && IsUserInput(event))
    return true;
  const wxEventType nType = event.GetEventType();
  if (nType != wxEVT_MENU && nType != wxEVT_UPDATE_UI)
    return wxFrame::ProcessEvent(event);
  if (event.GetId() < ID_ROUTED_FIRST || event.GetId() > ID_ROUTED_LAST || m_bRoutingCommand)
    return wxFrame::ProcessEvent(event);
  TValueGuard tRouting(m_bRoutingCommand, true);
  return RouteCommand(event);
}

wxWindow* CFrame::GetCommandTarget() const
{
  if (m_pContextMenu != nullptr && m_pContextMenu->GetOwnerId() != 0)
  {
    if (wxWindow* pOwner = wxWindow::FindWindowById(m_pContextMenu->GetOwnerId()))
      return pOwner;
  }
  return m_pHostPanel;
}

bool CFrame::RouteCommand(wxEvent& event)
{
  wxWindow* pTarget = GetCommandTarget();
  if (pTarget == nullptr || pTarget->GetEventHandler() == nullptr)
  {
    m_bRoutingCommand = false;
    return wxFrame::ProcessEvent(event);
  }
  if (pTarget->GetEventHandler()->ProcessEvent(event))
    return true;
  CPerspectivePtr active = GetActivePerspective();
  if (event.GetEventType() == wxEVT_MENU)
    return active ? active->HandleCmd(event.GetId()) : false;
  wxUpdateUIEvent& tUpdate = static_cast<wxUpdateUIEvent&>(event);
  if (active)
    active->HandleUpdateUI(tUpdate);
  else
    tUpdate.Enable(false);
  return true;
}

// Without a focused window the menu goes over the frame.
bool CFrame::PopupMenu(CCommonMenu& tMenu)
{
  m_bRoutingCommand = false;
  wxWindow* pFocus = wxWindow::FindFocus();
  CApplication* pApp = CApplication::GetInstance();
  const bool bFullClient = pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_GUI;
  if (pFocus != nullptr && pFocus != this && !(bFullClient && wxGetTopLevelParent(pFocus) == this))
    return pFocus->PopupMenu(&tMenu);
  TValueGuard tContextMenu(m_pContextMenu, &tMenu);
  DisableFrameRegistration(true);
  bool bResult = false;
  try
  {
    // The toolkit does not ask the frame about a popup's items; asked here,
    // the queries take the same road as the commands.
    tMenu.UpdateUI(this);
    bResult = wxWindow::PopupMenu(&tMenu);
  }
  catch (...)
  {
    DisableFrameRegistration(false);
    throw;
  }
  DisableFrameRegistration(false);
  return bResult;
}

// Help texts of the menu bar's items are the toolkit's to show; the
// toolkit does not know the context menu open over the frame.
void CFrame::OnMenuHighlight(wxMenuEvent& event)
{
  if (m_pContextMenu == nullptr)
  {
    event.Skip();
    return;
  }
  if (wxMenuItem* pItem = m_pContextMenu->FindItem(event.GetMenuId()))
    DoGiveHelp(pItem->GetHelp(), true);
}

} // namespace VWX
} // namespace KOLVEX
