/*
 * Works out each answer from the values passed in and keeps no state. OwnLockName builds the name
 * that ColourClass expects as its own-lock argument.
 */
#include "VWXStreamFileRules.h"

#include "VRMServerInfo.h"

#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

int CStreamFileRules::ColourClass(const VCM::CString& strLockedBy, uint16_t nState, const VCM::CString& strOwnLockName)
{
  if (strLockedBy.empty())
    return 0;
  if (strLockedBy.CmpNoCase(strOwnLockName) == 0)
    return 1;
  // Only the lock bit counts: state 6 has bit 2 set and gives 3, state 4 gives 2.
  return (nState & STATE_LOCKED) != 0 ? 3 : 2;
}

bool CStreamFileRules::CanUnlock(bool bServerAtLeast2008_1, const VCM::CString& strLockedBy, bool bConnected,
                                 unsigned int nAccess)
{
  return bServerAtLeast2008_1 && !strLockedBy.empty() && bConnected && (nAccess & ACCESS_UNLOCK) != 0;
}

VCM::CString CStreamFileRules::SaveFilter(const VCM::CString& strName)
{
  // Only the last extension is taken: "a.tar.gz" gives "*.gz".
  const wxString strExt = wxFileName(wxString(strName)).GetExt();
  return strExt.empty() ? VCM::CString(L"*.*") : VCM::CString(L"*." + strExt);
}

VCM::CString CStreamFileRules::OwnLockName(VRM::CServerInfo& info)
{
  return VCM::CString(wxString(info.GetUser()) + L"@" + wxString(info.GetClientHostName()));
}

} // namespace VWX
} // namespace KOLVEX
