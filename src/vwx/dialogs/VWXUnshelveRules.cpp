/*
 * Decides from a changeset's ids and client name whether taking it over is offered, and builds its
 * reference text, keeping no state.
 */
#include "VWXUnshelveRules.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VWX {

bool CUnshelveRules::SameClient(const VCM::CString& strA, const VCM::CString& strB)
{
  // The last '@' splits the name: "a@b@HOST" equals "a@b@host", but "A@x" differs from "a@x". If
  // either name lacks an '@', the whole names must match exactly.
  const size_t nAtA = strA.rfind(L'@');
  const size_t nAtB = strB.rfind(L'@');
  if (nAtA == VCM::CString::npos || nAtB == VCM::CString::npos)
    return strA == strB;
  return strA.substr(0, nAtA) == strB.substr(0, nAtB) &&
         wxString(strA.substr(nAtA + 1)).IsSameAs(wxString(strB.substr(nAtB + 1)), false);
}

bool CUnshelveRules::MayTakeOwnership(const VRO::TChange& change, const VCM::CString& strClient, bool bMyList)
{
  return bMyList || (change.nClientId == 0 && change.nMappingID == 0) || SameClient(change.pszClientName, strClient);
}

VCM::CString CUnshelveRules::RefText(const VRO::TChange& change)
{
  return VCM::CString(L"shelveset/" + std::to_wstring(change.nID));
}

} // namespace VWX
} // namespace KOLVEX
