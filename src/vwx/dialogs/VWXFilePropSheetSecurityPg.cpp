#include "VWXFilePropSheetSecurityPg.h"

#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXWarningBox.h"
#include "VWXFilePropSheet.h"


namespace KOLVEX {
namespace VWX {

namespace {

const int PAGE_WIDTH = 350;
const int PAGE_HEIGHT = 400;

// The server's answer when the user lacks the permissions right.
const unsigned char STATUS_DENIED = 4;

} // namespace

CFilePropSheetSecurityPg::CFilePropSheetSecurityPg(CFilePropSheet* pSheet)
  : CPermissionsPage(pSheet), m_pSheet(pSheet)
{
  SetSize(wxSize(PAGE_WIDTH, PAGE_HEIGHT));
  SetMinSize(wxSize(PAGE_WIDTH, PAGE_HEIGHT));
}

bool CFilePropSheetSecurityPg::IsFolder() const { return m_pSheet->GetKind() == CFilePropSheet::kStreamFolder; }

void CFilePropSheetSecurityPg::OnCreateControls(wxSizer* pSizer)
{
  VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
  VRM::CConnectionProxy* pConnection =
    pRepos != nullptr ? dynamic_cast<VRM::CConnectionProxy*>(pRepos->GetProxy()) : nullptr;
  if (IsFolder())
  {
    const VRO::TFolder& folder = m_pSheet->GetFolder();
    CreatePermissionControls(this, pSizer, pConnection, false, VDB::ptFolder, &folder.aUserIDs, &folder.aRights,
                             &folder.aParentUserIDs, &folder.aParentRights, false);
  }
  else
  {
    const VRO::TFile& file = m_pSheet->GetFile();
    CreatePermissionControls(this, pSizer, pConnection, false, VDB::ptFile, &file.aUserIDs, &file.aRights,
                             &file.aParentUserIDs, &file.aParentRights, false);
  }
}

bool CFilePropSheetSecurityPg::OnOk() { return CheckPermissions(); }

void CFilePropSheetSecurityPg::DoOk()
{
  if (!IsChanged())
    return;
  const wchar_t* pszKind = IsFolder() ? L"folder" : L"file";
  VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk())
  {
    ShowWarningBox(L"Unable to connect to server when updating the file permissions.\nThe permissions have not been updated.");
    return;
  }
  VCM::CArray<unsigned int> aIDs;
  VCM::CArray<unsigned int> aRights;
  GetPermissions(aIDs, aRights);
  const unsigned int nStreamID = m_pSheet->GetStream().nID;
  const unsigned char nStatus =
    IsFolder() ? view->SetFolderPermissions(m_pSheet->GetFolder().nID, nStreamID, m_pSheet->GetPath(), aIDs, aRights)
               : view->SetFilePermissions(m_pSheet->GetFile().nID, nStreamID, m_pSheet->GetPath(), aIDs, aRights);
  if (nStatus == 0)
    return;
  VCM::CString strText;
  if (nStatus == STATUS_DENIED)
    strText.DoFormatUnicode(L"You do not have sufficient permissions to update the %s permissions.", pszKind);
  else
    strText.DoFormatUnicode(
      L"An unexpected server error occurred when updating the %s permissions.\nPlease consult the administrator.",
      pszKind);
  ShowWarningBox(strText);
}

} // namespace VWX
} // namespace KOLVEX
