#include "VWXFilePropSheetSecurityPg.h"

#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXWarningBox.h"
#include "VWXFilePropSheet.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int PAGE_WIDTH = 350;
const int PAGE_HEIGHT = 400;

// The server's answer when the user lacks the permissions right.
const unsigned char STATUS_DENIED = 4;

} // namespace

wxBEGIN_EVENT_TABLE(CFilePropSheetSecurityPg, CPropertySheetPageBase)
  EVT_CHECKBOX(CPermissionsCtrl::ID_INHERIT, CFilePropSheetSecurityPg::OnInheritFromParentCheck)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CFilePropSheetSecurityPg::OnUserSelected)
  EVT_CHECKLISTBOX(wxID_ANY, CFilePropSheetSecurityPg::OnPermissionCheck)
  EVT_BUTTON(CPermissionsCtrl::ID_ADD, CFilePropSheetSecurityPg::OnAdd)
  EVT_BUTTON(CPermissionsCtrl::ID_REMOVE, CFilePropSheetSecurityPg::OnDelete)
  EVT_UPDATE_UI(CPermissionsCtrl::ID_ADD, CFilePropSheetSecurityPg::OnUpdateAdd)
  EVT_UPDATE_UI(CPermissionsCtrl::ID_REMOVE, CFilePropSheetSecurityPg::OnUpdateDelete)
wxEND_EVENT_TABLE()

CFilePropSheetSecurityPg::CFilePropSheetSecurityPg(CFilePropSheet* pSheet)
  : CPropertySheetPageBase(pSheet), m_pSheet(pSheet)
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
    CreatePermissionControls(this, pSizer, pConnection, false, ptFolder, &folder.aUserIDs, &folder.aRights,
                             &folder.aParentUserIDs, &folder.aParentRights, false);
  }
  else
  {
    const VRO::TFile& file = m_pSheet->GetFile();
    CreatePermissionControls(this, pSizer, pConnection, false, ptFile, &file.aUserIDs, &file.aRights,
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

void CFilePropSheetSecurityPg::OnInheritFromParentCheck(wxCommandEvent& event)
{
  DoInheritFromParentCheck(event.IsChecked());
}

void CFilePropSheetSecurityPg::OnUserSelected(wxListEvent& /*event*/) { DoUserSelected(); }

void CFilePropSheetSecurityPg::OnPermissionCheck(wxCommandEvent& /*event*/) { DoPermissionCheck(); }

void CFilePropSheetSecurityPg::OnAdd(wxCommandEvent& /*event*/) { DoAdd(); }

void CFilePropSheetSecurityPg::OnDelete(wxCommandEvent& /*event*/) { DoDelete(); }

void CFilePropSheetSecurityPg::OnUpdateAdd(wxUpdateUIEvent& event) { event.Enable(EnableAdd()); }

void CFilePropSheetSecurityPg::OnUpdateDelete(wxUpdateUIEvent& event) { event.Enable(EnableDelete()); }

} // namespace VWX
} // namespace KOLVEX
