#pragma once
// Edits one set of issue requirements inside its owner's page: which users
// and groups must submit with active issues of which types, and the two
// merge flags. The owner reads the requirements, routes the events to the
// Do* operations and writes GetPermissions back on OK.

#include "VCMArray.h"
#include "VROIssuePermission.h"

class wxButton;
class wxCheckBox;
class wxSizer;
class wxWindow;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CIssueTypesCheckListBox;
class CUserGroupList;

class CIssuePermissionsCtrl
{
public:
  typedef VCM::CArray<VRO::TIssuePermission> TPermissions;

  enum
  {
    ID_INHERIT = 10000,
    ID_MERGED_ISSUES = 10001,
    ID_FULLY_MERGED = 10002,
    ID_ADD = 5002,
    ID_REMOVE = 5034
  };

  CIssuePermissionsCtrl();
  ~CIssuePermissionsCtrl();

  void CreatePermissionControls(wxWindow* pParent, wxSizer* pSizer, VRO::CReposViewProxy* pReposView, bool bNoInherit,
                                const TPermissions& permissions, const TPermissions& parentPermissions, bool bReadOnly);
  // Empty while inheriting; always true.
  bool GetPermissions(TPermissions& out) const;
  bool IsDirty() const { return m_bDirty; }
  bool CheckPermissions();

  void DoInheritFromParentCheck(bool bChecked);
  void DoMergedIssuesCheck(bool bChecked);
  void DoFullyIntegratedCheck(bool bChecked);
  void DoUserSelected();
  void DoPermissionCheck();
  void DoAdd();
  void DoDelete();
  bool EnableAdd() const;
  bool EnableDelete() const;

protected:
  void UpdateUserList(bool bInherit);
  void UpdateTypeList();
  void SaveIssuePermissions();
  void UpdateControlsReadOnly();

private:
  bool Inheriting() const;
  long SelectedRow() const;

  wxWindow* m_pParent;
  wxCheckBox* m_pChkMergedIssues;
  wxCheckBox* m_pChkFullyMerged;
  wxCheckBox* m_pChkInherit;
  CUserGroupList* m_pUserList;
  CIssueTypesCheckListBox* m_pTypeList;
  wxButton* m_pBtnAdd;
  wxButton* m_pBtnRemove;
  VRO::CReposViewProxy* m_pReposView;
  bool m_bNoInherit;
  TPermissions m_aPermissions;
  TPermissions m_aParentPermissions;
  bool m_bReadOnly;
  bool m_bDirty;
};

} // namespace VWX
} // namespace KOLVEX
