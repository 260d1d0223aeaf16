#pragma once
// Asks for a perspective's layout: its first (flag false) or after the
// main window changed size (flag true).

#include "VWXPerspectivePtr.h"

#include <wx/event.h>

namespace KOLVEX {
namespace VWX {

class CPspInitResizeEvent : public wxEvent
{
public:
  CPspInitResizeEvent(CPerspectivePtr perspective, bool bInitialised);
  wxEvent* Clone() const override { return new CPspInitResizeEvent(*this); }

  CPerspectivePtr GetPerspective() const { return m_tPerspective; }
  bool IsInitialised() const { return m_bInitialised; }

private:
  CPerspectivePtr m_tPerspective;
  bool m_bInitialised;
};

wxDECLARE_EVENT(wxEVT_PSP_INITRESIZE, CPspInitResizeEvent);

} // namespace VWX
} // namespace KOLVEX
