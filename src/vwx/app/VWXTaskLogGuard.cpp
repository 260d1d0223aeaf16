/*
 * Saves the wxLog setting only when the count leaves zero, as a later guard would save the already
 * disabled state.
 */
#include "VWXTaskLogGuard.h"

#include <wx/log.h>

namespace KOLVEX {
namespace VWX {

int CTaskLogGuard::s_nCount = 0;
bool CTaskLogGuard::s_bSavedState = true;

CTaskLogGuard::CTaskLogGuard()
{
  if (s_nCount++ == 0)
    s_bSavedState = wxLog::EnableLogging(false);
}

CTaskLogGuard::~CTaskLogGuard()
{
  if (--s_nCount == 0)
    wxLog::EnableLogging(s_bSavedState);
}

} // namespace VWX
} // namespace KOLVEX
