#include "VROStream.h"

#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"

namespace KOLVEX {
namespace VRO {

VCM::CFilePath TStream::GetRecommendedPath(const CReposViewProxy* pView) const
{
  VCM::CFilePath path(COptionsConfig().GetDefaultWorkspaceDir());
  path.Add(PathItem(pView != nullptr ? pView->GetReposName() : VCM::CString()));
  path.Add(PathItem(strName));
  return path;
}

VCM::CString TStream::PathItem(const VCM::CString& strName)
{
  if (strName.empty() || strName == L"." || strName == L"..")
    return L"_";
  VCM::CFilePath item;
  item.Add(strName);
  item.ReplaceForbiddenChars(L'_');
  return item.GetSegment(0);
}

} // namespace VRO
} // namespace KOLVEX
