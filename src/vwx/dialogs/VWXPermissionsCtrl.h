#pragma once
// The user and group permissions of one file or folder on a security page:
// the "Inherit permissions from parent" box, the list of users and groups
// with their rights, Add and Remove, and one box per right. Not a window:
// a page mixes it in, creates its controls in its own sizer and routes its
// events here. Users and groups share one ID space; 0 is everyone.

#include "VCMArray.h"
#include "VCMString.h"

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
  enum TPermissionType
  {
    ptFile = 1,
    ptFolder = 2
  };
  // The rights of a file; a folder has them too and one more.
  enum : unsigned int
  {
    RIGHT_READ = 0x1,
    RIGHT_CHANGE = 0x2,
    RIGHT_DELETE = 0x4,
    RIGHT_LOCK = 0x8,
    RIGHT_ADD = 0x10
  };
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
                                bool bNoInherit, TPermissionType nType, const VCM::CArray<unsigned int>* pIDs,
                                const VCM::CArray<unsigned int>* pRights, const VCM::CArray<unsigned int>* pParentIDs,
                                const VCM::CArray<unsigned int>* pParentRights, bool bReadOnly);

  // Every row's ID and rights; both empty while the item inherits. Always
  // true.
  bool GetPermissions(VCM::CArray<unsigned int>& aIDs, VCM::CArray<unsigned int>& aRights) const;
  // Whether what the user set may be saved; says why not in a box.
  bool CheckPermissions();
  bool EnableAdd() const;
  bool EnableDelete() const;
  // Whether the user changed anything since the controls were made.
  bool IsChanged() const { return m_bChanged; }

  void DoAdd();
  void DoDelete();
  void DoUserSelected();
  void DoPermissionCheck();
  void DoInheritFromParentCheck(bool bInherit);

  // The names of the rights of a type, in the order of their boxes, and
  // their bits.
  static VCM::CArray<VCM::CString> RightNames(TPermissionType nType);
  static VCM::CArray<unsigned int> RightBits(TPermissionType nType);

  wxListCtrl* GetUserList() const { return m_pList; }
  wxCheckListBox* GetRightBoxes() const { return m_pRights; }
  wxCheckBox* GetInheritBox() const { return m_pInherit; }

protected:
  // The user or group to add, picked by the user; false when none was.
  virtual bool ChoosePrincipal(unsigned int& nID);
  VCM::CString PrincipalName(unsigned int nID) const;
  // The connection's users, then its groups, with their names, while fnSee
  // answers true.
  void ForEachPrincipal(const std::function<bool(unsigned int, const VCM::CString&)>& fnSee) const;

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
  TPermissionType m_nType;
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
