#pragma once
// The list of users and groups shown by the user and group pickers and the
// issue permissions control: one "Name" column, the node images of a user
// or a group, and the user's or group's ID behind each row.

#include "VCMArray.h"
#include "VROGroup.h"
#include "VROUser.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

class CUserGroupList : public wxListCtrl
{
public:
  // A user entry (flag true) or a group entry; the record the flag does not
  // name stays at its default. Rows are addressed by index, never searched,
  // so the entry has no comparison.
  struct TUserGroupInfo
  {
    TUserGroupInfo() : bUser(true) {}

    bool bUser;
    VRO::TUser tUser;
    VRO::TGroup tGroup;
  };

  CUserGroupList(wxWindow* pParent, wxWindowID nID, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, bool bSingleSelection = true);

  void Reset();
  long AddUser(const VRO::TUser& user);
  long AddGroup(const VRO::TGroup& group);
  void RemoveItem(long nRow);
  // The row's user or group ID; 0 for a row that does not exist.
  unsigned int GetRowID(long nRow) const;
  bool IsGroupRow(long nRow) const;
  // The first selected row, or -1.
  long GetFirstSelected() const;

  enum
  {
    IMAGE_GROUP = 32,
    IMAGE_USER = 33
  };

private:
  long AddRow(const VCM::CString& strName, unsigned int nID, bool bGroup);

  VCM::CArray<TUserGroupInfo> m_aRows;
};

} // namespace VWX
} // namespace KOLVEX
