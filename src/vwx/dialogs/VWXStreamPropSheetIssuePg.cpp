/*
 * Connects the page's control events to the requirement-editing logic it inherits, and moves the
 * requirement rows between that logic and the server. OnCreateControls reads the stream's own and
 * inherited rows and builds the controls from them. CheckChanges has to come before WriteChanges,
 * because WriteChanges sends the rows without checking them itself. Both leave an unchanged page
 * alone.
 */
#include "VWXStreamPropSheetIssuePg.h"

#include "KVXBaseException.h"
#include "VROIssuePermissionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXStreamPropSheet.h"
#include "VWXWarningBox.h"

#include <wx/checklst.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SAVE_FAILED[] = L"Failed to update the stream issue requirements due to an unexpected server "
                              L"error.\nPlease consult the system administrator.";

} // namespace

// The list and check-list entries match any ID, so they serve every such control on the page,
// while check boxes and buttons are told apart by ID.
wxBEGIN_EVENT_TABLE(CStreamPropSheetIssuePg, CPropertySheetPageBase)
  EVT_CHECKBOX(CIssuePermissionsCtrl::ID_INHERIT, CStreamPropSheetIssuePg::OnInheritFromParentCheck)
    EVT_CHECKBOX(CIssuePermissionsCtrl::ID_MERGED_ISSUES, CStreamPropSheetIssuePg::OnMergedIssuesCheck)
      EVT_CHECKBOX(CIssuePermissionsCtrl::ID_FULLY_MERGED, CStreamPropSheetIssuePg::OnFullyMergedCheck)
        EVT_LIST_ITEM_SELECTED(wxID_ANY, CStreamPropSheetIssuePg::OnUserSelected)
          EVT_CHECKLISTBOX(wxID_ANY, CStreamPropSheetIssuePg::OnPermissionCheck)
            EVT_BUTTON(CIssuePermissionsCtrl::ID_ADD, CStreamPropSheetIssuePg::OnAdd)
              EVT_BUTTON(CIssuePermissionsCtrl::ID_REMOVE, CStreamPropSheetIssuePg::OnDelete)
                EVT_UPDATE_UI(CIssuePermissionsCtrl::ID_ADD, CStreamPropSheetIssuePg::OnUpdateAdd)
                  EVT_UPDATE_UI(CIssuePermissionsCtrl::ID_REMOVE, CStreamPropSheetIssuePg::OnUpdateDelete)
                    wxEND_EVENT_TABLE()

                      CStreamPropSheetIssuePg::CStreamPropSheetIssuePg(CStreamPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet), m_pSheet(pSheet)
{
  SetSize(wxSize(CStreamPropSheet::PERMISSION_PAGE_WIDTH, CStreamPropSheet::PERMISSION_PAGE_HEIGHT));
}

void CStreamPropSheetIssuePg::OnCreateControls(wxSizer* pSizer)
{
  const uint32_t nStreamID = m_pSheet->GetStream().nID;
  TPermissions own;
  TPermissions inherited;
  // Read-only until the server has answered: without a proxy, a view or the requirements, the
  // controls are still built, but empty and not editable.
  bool bReadOnly = true;
  VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements =
      view.IsOk() ? view->GetIssuePermissionEnum() : VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum>();
    if (requirements.IsOk())
    {
      // The policy is asked for this stream's ID, and this is the one place that can make the page
      // editable.
      bReadOnly = !view->IsPolicyEnabled(VRO::CReposView::POLICY_EDIT_ISSUE_REQUIREMENTS, nStreamID);
      VRO::TIssuePermission rec;
      for (bool b = requirements->GetFirst(nStreamID, rec); b; b = requirements->GetNext(rec))
        own.Add(rec);
      for (bool b = requirements->GetFirstParent(nStreamID, rec); b; b = requirements->GetNextParent(rec))
        inherited.Add(rec);
      requirements->Release();
    }
  }
  catch (const EBaseException&)
  {
    // A failure can come after some rows were read or editing was allowed, so all three values go
    // back to their starting state; a partial list could otherwise be edited and saved over the
    // full one.
    own.RemoveAll(false);
    inherited.RemoveAll(false);
    bReadOnly = true;
  }
  CreatePermissionControls(this, pSizer, pRepos, false, own, inherited, bReadOnly);
}

bool CStreamPropSheetIssuePg::CheckChanges()
{
  // An unchanged page passes without its rows being checked, so rows the user did not touch cannot
  // block the other pages' edits.
  return !IsDirty() || CheckPermissions();
}

bool CStreamPropSheetIssuePg::WriteChanges()
{
  if (!IsDirty())
    return true;
  TPermissions list;
  GetPermissions(list);
  VRO::CReposViewProxy* pRepos = m_pSheet->GetReposProxy();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pRepos != nullptr ? pRepos->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum> requirements =
    view.IsOk() ? view->GetIssuePermissionEnum() : VRW::TObjectInvokeRef<VRO::CIssuePermissionEnum>();
  // When the requirements cannot be reached the status counts as 1, so that case takes the same
  // path as a refusal: the warning is shown and false returned.
  const unsigned char nStatus = requirements.IsOk() ? requirements->SetPermissions(m_pSheet->GetStream().nID, list) : 1;
  if (requirements.IsOk())
    requirements->Release();
  if (nStatus == 0)
    return true;
  ShowWarningBox(SAVE_FAILED);
  return false;
}

void CStreamPropSheetIssuePg::OnInheritFromParentCheck(wxCommandEvent& event)
{
  DoInheritFromParentCheck(event.IsChecked());
}

void CStreamPropSheetIssuePg::OnMergedIssuesCheck(wxCommandEvent& event)
{
  DoMergedIssuesCheck(event.IsChecked());
}

void CStreamPropSheetIssuePg::OnFullyMergedCheck(wxCommandEvent& event)
{
  DoFullyIntegratedCheck(event.IsChecked());
}

void CStreamPropSheetIssuePg::OnUserSelected(wxListEvent& /*event*/)
{
  DoUserSelected();
}

void CStreamPropSheetIssuePg::OnPermissionCheck(wxCommandEvent& /*event*/)
{
  DoPermissionCheck();
}

void CStreamPropSheetIssuePg::OnAdd(wxCommandEvent& /*event*/)
{
  DoAdd();
}

void CStreamPropSheetIssuePg::OnDelete(wxCommandEvent& /*event*/)
{
  DoDelete();
}

void CStreamPropSheetIssuePg::OnUpdateAdd(wxUpdateUIEvent& event)
{
  // wxWidgets sends update events repeatedly while idle, so the button's state follows the page
  // without the other handlers touching it.
  event.Enable(EnableAdd());
}

void CStreamPropSheetIssuePg::OnUpdateDelete(wxUpdateUIEvent& event)
{
  event.Enable(EnableDelete());
}

} // namespace VWX
} // namespace KOLVEX
