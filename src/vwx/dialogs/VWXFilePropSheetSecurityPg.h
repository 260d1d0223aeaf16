#pragma once
// The Security page of the property sheet of a stream file or folder: its
// user and group permissions, sent to the server at OK when the user
// changed them.

#include "VWXPermissionsCtrl.h"
#include "VWXPropertySheetPageBase.h"

class wxCommandEvent;
class wxListEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class CFilePropSheet;

class CFilePropSheetSecurityPg : public CPropertySheetPageBase, public CPermissionsCtrl
{
public:
  explicit CFilePropSheetSecurityPg(CFilePropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  bool OnOk() override;
  void DoOk() override;

private:
  void OnInheritFromParentCheck(wxCommandEvent& event);
  void OnUserSelected(wxListEvent& event);
  void OnPermissionCheck(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUpdateAdd(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);
  bool IsFolder() const;

  CFilePropSheet* m_pSheet;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
