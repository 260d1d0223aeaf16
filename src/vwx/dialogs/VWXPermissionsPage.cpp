/*
 * Joins the two base classes: wxWidgets events arrive at the page, and each handler passes on to
 * the CPermissionsCtrl method that does the work. No permission state is kept here.
 */
#include "VWXPermissionsPage.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

// The list and the rights boxes are matched by wxID_ANY, so events of these types from another
// control on a derived page would reach the editor too, unless that page handles them itself.
wxBEGIN_EVENT_TABLE(CPermissionsPage, CPropertySheetPageBase)
  EVT_CHECKBOX(CPermissionsCtrl::ID_INHERIT, CPermissionsPage::OnInheritFromParentCheck)
  EVT_LIST_ITEM_SELECTED(wxID_ANY, CPermissionsPage::OnUserSelected)
  EVT_CHECKLISTBOX(wxID_ANY, CPermissionsPage::OnPermissionCheck)
  EVT_BUTTON(CPermissionsCtrl::ID_ADD, CPermissionsPage::OnAdd)
  EVT_BUTTON(CPermissionsCtrl::ID_REMOVE, CPermissionsPage::OnDelete)
  EVT_UPDATE_UI(CPermissionsCtrl::ID_ADD, CPermissionsPage::OnUpdateAdd)
  EVT_UPDATE_UI(CPermissionsCtrl::ID_REMOVE, CPermissionsPage::OnUpdateDelete)
wxEND_EVENT_TABLE()

CPermissionsPage::CPermissionsPage(CPropertySheetBase* pSheet) : CPropertySheetPageBase(pSheet) {}

void CPermissionsPage::OnInheritFromParentCheck(wxCommandEvent& event) { DoInheritFromParentCheck(event.IsChecked()); }

void CPermissionsPage::OnUserSelected(wxListEvent& /*event*/) { DoUserSelected(); }

void CPermissionsPage::OnPermissionCheck(wxCommandEvent& /*event*/) { DoPermissionCheck(); }

void CPermissionsPage::OnAdd(wxCommandEvent& /*event*/) { DoAdd(); }

void CPermissionsPage::OnDelete(wxCommandEvent& /*event*/) { DoDelete(); }

// wxWidgets asks again and again through update events, so the editor need not refresh its buttons
// after a change.
void CPermissionsPage::OnUpdateAdd(wxUpdateUIEvent& event) { event.Enable(EnableAdd()); }

void CPermissionsPage::OnUpdateDelete(wxUpdateUIEvent& event) { event.Enable(EnableDelete()); }

} // namespace VWX
} // namespace KOLVEX
