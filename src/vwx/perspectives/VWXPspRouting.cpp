#include "VWXPspRouting.h"

#include "KVXValueGuard.h"
#include "VWXPerspective.h"

#include <wx/event.h>
#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

namespace {

bool SendTo(wxWindow* pTarget, wxEvent& event)
{
  if (pTarget == nullptr)
    return false;
  event.SetEventObject(pTarget);
  return pTarget->GetEventHandler()->ProcessEvent(event);
}

} // namespace

bool CPspRouting::RouteCmd(bool& bRouting, CPerspective& tPerspective, int nCommand, wxWindow* pTarget)
{
  if (bRouting)
    return false;
  TValueGuard tGuard(bRouting, true);
  if (tPerspective.HandleBaseCmd(nCommand))
    return true;
  wxCommandEvent tEvent(wxEVT_MENU, nCommand);
  if (SendTo(pTarget, tEvent))
    return true;
  return tPerspective.CPerspective::HandleCmd(nCommand);
}

void CPspRouting::RouteUpdateUI(bool& bRouting, CPerspective& tPerspective, wxUpdateUIEvent& event,
                                wxWindow* pTarget)
{
  if (bRouting)
    return;
  TValueGuard tGuard(bRouting, true);
  if (tPerspective.HandleBaseUpdateUI(static_cast<unsigned int>(event.GetId())))
    event.Enable(true);
  else if (!SendTo(pTarget, event))
    tPerspective.CPerspective::HandleUpdateUI(event);
}

} // namespace VWX
} // namespace KOLVEX
