/*
 * Builds the local folder proposed for a stream, passing the repository's and the stream's names
 * through PathItem so that neither can add levels of its own.
 */
#include "VROStream.h"

#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"

#include <cstdlib>

namespace KOLVEX {
namespace VRO {

VCM::CFilePath TStream::GetRecommendedPath(const CReposViewProxy* pView) const
{
  // An empty default folder stands for the home folder.
  VCM::CString strBase = COptionsConfig().GetDefaultWorkspaceDir();
  if (strBase.empty())
  {
    const char* pszHome = std::getenv("HOME");
    strBase = VCM::CString(wxString::FromUTF8(pszHome != nullptr ? pszHome : ""));
  }
  VCM::CFilePath path(strBase);
  path.Add(PathItem(pView != nullptr ? pView->GetReposName() : VCM::CString()));
  path.Add(PathItem(strName));
  return path;
}

VCM::CString TStream::PathItem(const VCM::CString& strName)
{
  // As a path item ".." would lead back out of the folder before it, and an empty name would give
  // no item.
  if (strName.empty() || strName == L"." || strName == L"..")
    return L"_";
  VCM::CFilePath item;
  item.Add(strName);
  item.ReplaceForbiddenChars(L'_');
  return item.GetSegment(0);
}

} // namespace VRO
} // namespace KOLVEX
