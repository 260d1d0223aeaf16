#include "VWXPspInitResizeEvent.h"

namespace KOLVEX {
namespace VWX {

wxDEFINE_EVENT(wxEVT_PSP_INITRESIZE, CPspInitResizeEvent);

CPspInitResizeEvent::CPspInitResizeEvent(CPerspectivePtr perspective, bool bInitialised)
  : wxEvent(0, wxEVT_PSP_INITRESIZE), m_tPerspective(perspective), m_bInitialised(bInitialised)
{
}

} // namespace VWX
} // namespace KOLVEX
