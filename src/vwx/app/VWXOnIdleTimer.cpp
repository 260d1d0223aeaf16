#include "VWXOnIdleTimer.h"

#include <wx/app.h>

namespace KOLVEX {
namespace VWX {

COnIdleTimer::COnIdleTimer(CFrame* pFrame) : wxTimer(), m_pFrame(pFrame) {}

void COnIdleTimer::Notify()
{
  if (wxTheApp != nullptr)
    wxTheApp->ProcessIdle();
}

} // namespace VWX
} // namespace KOLVEX
