#pragma once
// A property page built in code that carries the permissions editor: it
// routes the editor's controls to it (the inherit box, the list, the
// rights, Add and Remove with their enabling). The pages of files,
// folders and streams derive from it and say what the editor shows.

#include "VWXPermissionsCtrl.h"
#include "VWXPropertySheetPageBase.h"

class wxCommandEvent;
class wxListEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class CPermissionsPage : public CPropertySheetPageBase, public CPermissionsCtrl
{
public:
  explicit CPermissionsPage(CPropertySheetBase* pSheet);

private:
  void OnInheritFromParentCheck(wxCommandEvent& event);
  void OnUserSelected(wxListEvent& event);
  void OnPermissionCheck(wxCommandEvent& event);
  void OnAdd(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnUpdateAdd(wxUpdateUIEvent& event);
  void OnUpdateDelete(wxUpdateUIEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
