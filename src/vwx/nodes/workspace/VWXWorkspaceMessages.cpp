/*
 * Finds the workspace's connection and hands it a format with the text as its argument; each
 * method does nothing when that lookup gives null.
 */
#include "VWXWorkspaceMessages.h"

#include "VRMIConnectionProxyBase.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VWX {

namespace {

VRM::IConnectionProxyBase* ConnectionOf(const VRW::CWorkspacePtr& workspace)
{
  // The pointer is tested first, since an empty one must not be dereferenced.
  return workspace.IsOk() ? workspace->GetConnection() : nullptr;
}

} // namespace

void CWorkspaceMessages::Error(const VRW::CWorkspacePtr& workspace, const wchar_t* pszFormat,
                               const VCM::CString& strText)
{
  if (VRM::IConnectionProxyBase* pConnection = ConnectionOf(workspace))
    pConnection->DoDisplayErrorMsg(pszFormat, static_cast<const wchar_t*>(strText.wc_str()));
}

void CWorkspaceMessages::Warning(const VRW::CWorkspacePtr& workspace, const wchar_t* pszFormat,
                                 const VCM::CString& strText)
{
  if (VRM::IConnectionProxyBase* pConnection = ConnectionOf(workspace))
    pConnection->DoDisplayWarningMsg(pszFormat, static_cast<const wchar_t*>(strText.wc_str()));
}

void CWorkspaceMessages::Error(const VRW::CWorkspacePtr& workspace, const wchar_t* pszText)
{
  // The text goes in as an argument, so "50% done" shows as written instead of having its percent
  // sign read as a format.
  if (VRM::IConnectionProxyBase* pConnection = ConnectionOf(workspace))
    pConnection->DoDisplayErrorMsg(L"%ls", pszText);
}

} // namespace VWX
} // namespace KOLVEX
