/*
 * Maps a saved perspective type to one that can be opened, and builds the title, keeping no state.
 * The choice falls through three steps: the workspace perspective, which skips the IsPSPShown
 * check, then a reopenable saved type that is shown, then the first shown entry of FALLBACK_ORDER.
 */
#include "VWXReposContextRules.h"

#include "VWXFrameDefs.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The types a saved context reopens by themselves; 1 needs its workspace,
// and the floating and unknown types are never reopened.
bool IsReopenedType(long nType)
{
  switch (nType)
  {
  case PSP_WORKSPACES:
  case PSP_ISSUES:
  case PSP_REPORTS:
  case PSP_REPOSITORY:
  case PSP_ADMINISTRATION:
  case PSP_MERGING:
  case PSP_PROJECTS:
  case PSP_MY_TASKS:
    return true;
  default:
    return false;
  }
}

const TPspType FALLBACK_ORDER[] = {PSP_PROJECTS, PSP_WORKSPACES, PSP_MY_TASKS, PSP_ADMINISTRATION};

} // namespace

long CReposContextRules::ChooseRestoredPsp(const TSavedPsp& tSaved)
{
  if (tSaved.nType == PSP_WORKSPACE && tSaved.bSavedWorkspace)
    return PSP_WORKSPACE;
  // The list test comes first, so the saved number is cast to TPspType only when it is one of the
  // listed values.
  if (IsReopenedType(tSaved.nType) &&
      CPerspective::IsPSPShown(static_cast<TPspType>(tSaved.nType), tSaved.nFeatures, tSaved.bNewServer))
    return tSaved.nType;
  for (TPspType nType : FALLBACK_ORDER)
  {
    if (CPerspective::IsPSPShown(nType, tSaved.nFeatures, tSaved.bNewServer))
      return nType;
  }
  return -1;
}

VCM::CString CReposContextRules::FormatTitle(const VCM::CString& strText)
{
  if (strText.empty())
    return VCM::CString(FrameDefs::FRAME_TITLE);
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"%s - %s", strText.wc_str(), FrameDefs::FRAME_TITLE);
  return strTitle;
}

} // namespace VWX
} // namespace KOLVEX
