#include "VWXOnIdleTimer.h"

#include <wx/app.h>

namespace KOLVEX {
namespace VWX {

void COnIdleTimer::Notify()
{
  if (wxTheApp != nullptr)
    wxTheApp->ProcessIdle();
}

} // namespace VWX
} // namespace KOLVEX
