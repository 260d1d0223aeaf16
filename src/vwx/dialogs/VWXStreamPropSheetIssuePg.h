#pragma once
// The "Issue Requirements" page of a stream's property sheet: which users
// and groups must submit to the stream with active issues of which types,
// or the parent's requirements inherited. Read-only where the server does
// not let the requirements be edited; the sheet saves it.

#include "VWXIssuePermissionsCtrl.h"
#include "VWXPropertySheetPageBase.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

class CStreamPropSheet;

class CStreamPropSheetIssuePg : public CPropertySheetPageBase, public CIssuePermissionsCtrl
{
public:
  explicit CStreamPropSheetIssuePg(CStreamPropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  // When changed: whether the rows may be saved (having said why not).
  bool CheckChanges();
  // Writes the changed rows; false, having said why, when the server
  // refused them.
  bool WriteChanges();

private:
  void OnInheritFromParentCheck(wxCommandEvent& event);
  void OnMergedIssuesCheck(wxCommandEvent& event);
  void OnFullyMergedCheck(wxCommandEvent& event);
  void OnUserSelected(wxListEvent& event);
  void OnPermissionCheck(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUpdateAdd(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);

  CStreamPropSheet* m_pSheet;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
