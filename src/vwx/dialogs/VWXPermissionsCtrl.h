#pragma once
// The user and group permissions of one secured object on a security page
// (a file, folder, stream or stream folder): the "Inherit permissions from
// parent" box, the list of users and groups with their rights, Add and
// Remove, and one box per right the object's kind offers. Not a window: a
// page mixes it in, creates its controls in its own sizer and routes its
// events here. A row's mask holds its rights and, with bit 0x1, marks its
// ID as a group's; group 0 is everyone.

#include "VCMArray.h"
#include "VCMString.h"
#include "VDBPermission.h"

#include <functional>

class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxListCtrl;
class wxSizer;
class wxWindow;

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
}
namespace VWX {

class CPermissionsCtrl
{
public:
  static const int ID_INHERIT = 10000;
  static const int ID_ADD = 5002;
  static const int ID_REMOVE = 5034;

  CPermissionsCtrl();
  virtual ~CPermissionsCtrl();

  // The controls in the sizer of the page, filled from the arrays (null:
  // empty). Own arrays that are empty mean the item inherits. With
  // bNoInherit the inherit box is left out; bReadOnly shows without
  // letting anything change.
  void CreatePermissionControls(wxWindow* pPage, wxSizer* pSizer, VRM::CConnectionProxy* pConnection,
                                bool bNoInherit, VDB::TPermissionType nType, const VCM::CArray<unsigned int>* pIDs,
                                const VCM::CArray<unsigned int>* pRights, const VCM::CArray<unsigned int>* pParentIDs,
                                const VCM::CArray<unsigned int>* pParentRights, bool bReadOnly);

  // Every row's ID and rights; both empty while the item inherits. Always
  // true.
  bool GetPermissions(VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights) const;
  // Whether what the user set may be saved; says why not in a box.
  bool CheckPermissions();
  // Why rows cannot be saved, empty when they can: an own list must have a
  // row, every row with a right must hold Read, and some row must hold
  // Permissions, or nobody could change the list again.
  static VCM::CString CheckRows(bool bInherited, const VCM::CArray<unsigned int>& aRights);
  bool EnableAdd() const;
  bool EnableDelete() const;
  // Whether the user changed anything since the controls were made.
  bool IsChanged() const { return m_bChanged; }

  void DoAdd();
  void DoDelete();
  void DoUserSelected();
  void DoPermissionCheck();
  void DoInheritFromParentCheck(bool bInherit);

  // The names of the rights a kind offers, in the order of their boxes,
  // their bits, and the mask a new user row starts with: every offered
  // right but Permissions (a group row adds bit 0x1).
  static VCM::CArray<VCM::CString> RightNames(VDB::TPermissionType nType);
  static VCM::CArray<unsigned int> RightBits(VDB::TPermissionType nType);
  static unsigned int DefaultRights(VDB::TPermissionType nType);

  wxListCtrl* GetUserList() const { return m_pList; }
  wxCheckListBox* GetRightBoxes() const { return m_pRights; }
  wxCheckBox* GetInheritBox() const { return m_pInherit; }

protected:
  // The user or group to add, picked by the user; false when none was.
  virtual bool ChoosePrincipal(unsigned int& nID, bool& bGroup);
  VCM::CString PrincipalName(unsigned int nID, bool bGroup) const;
  // Everyone, the connection's users, then its groups, with their names,
  // while fnSee answers true.
  void ForEachPrincipal(const std::function<bool(unsigned int, bool, const VCM::CString&)>& fnSee) const;

private:
  bool IsInherited() const;
  int SelectedRow() const;
  // The list shows the own rows, or the parent's while inherited.
  void FillList();
  void ShowRights(int nRow);
  void AddRow(unsigned int nID, unsigned int nRights);

  wxWindow* m_pPage;
  wxSizer* m_pSizer;
  VRM::CConnectionProxy* m_pConnection;
  VDB::TPermissionType m_nType;
  bool m_bReadOnly;
  bool m_bChanged;
  VCM::CArray<unsigned int> m_aIDs;
  VCM::CArray<unsigned int> m_aRights;
  VCM::CArray<unsigned int> m_aParentIDs;
  VCM::CArray<unsigned int> m_aParentRights;
  wxCheckBox* m_pInherit;
  wxListCtrl* m_pList;
  wxButton* m_pAdd;
  wxButton* m_pRemove;
  wxCheckListBox* m_pRights;
  bool m_bInherited;
};

} // namespace VWX
} // namespace KOLVEX
