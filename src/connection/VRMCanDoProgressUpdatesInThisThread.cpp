#include "VRMCanDoProgressUpdatesInThisThread.h"

#include <wx/thread.h>

namespace KOLVEX {
namespace VRM {

bool CanDoProgressUpdatesInThisThread()
{
  const wxThreadIdType nMain = wxThread::GetMainId();
  return nMain == 0 || wxThread::GetCurrentId() == nMain;
}

} // namespace VRM
} // namespace KOLVEX
