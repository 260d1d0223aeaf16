/*
 * Keeps a visible list of users and groups in step with m_aRows, where the record behind row n is
 * element n. Adding appends to both and removing takes the same index from both, so sorting or
 * inserting in the control alone would break the match.
 */
#include "VWXUserGroupList.h"

#include "VWXFrameBase.h"
#include "VWXMainFrame.h"

namespace KOLVEX {
namespace VWX {

CUserGroupList::CUserGroupList(wxWindow* pParent, wxWindowID nID, const wxPoint& pos, const wxSize& size,
                               bool bSingleSelection)
  : wxListCtrl(pParent, nID, pos, size, wxLC_REPORT | (bSingleSelection ? wxLC_SINGLE_SEL : 0))
{
  // SetImageList leaves ownership with the frame; the list does not delete the images.
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  AppendColumn(L"Name", wxLIST_FORMAT_LEFT, 300);
}

void CUserGroupList::Reset()
{
  DeleteAllItems();
  m_aRows.RemoveAll(false);
}

long CUserGroupList::AddRow(const VCM::CString& strName, unsigned int nID, bool bGroup)
{
  // Inserting at the item count puts the row last, matching the record its caller has just
  // appended.
  const long nRow = InsertItem(GetItemCount(), strName.wc_str(), bGroup ? IMAGE_GROUP : IMAGE_USER);
  SetItemData(nRow, nID);
  return nRow;
}

long CUserGroupList::AddUser(const VRO::TUser& user)
{
  TUserGroupInfo info;
  info.tUser = user;
  m_aRows.Add(info);
  return AddRow(user.strName, user.nID, false);
}

long CUserGroupList::AddGroup(const VRO::TGroup& group)
{
  TUserGroupInfo info;
  info.bUser = false;
  info.tGroup = group;
  m_aRows.Add(info);
  return AddRow(group.strName, group.nID, true);
}

void CUserGroupList::RemoveItem(long nRow)
{
  // Also takes the -1 that GetFirstSelected returns for no selection, and does nothing. Removing
  // row 1 of 3 moves row 2 to index 1 in both places, so indexes held by a caller go stale.
  if (nRow < 0 || nRow >= m_aRows.GetCount())
    return;
  DeleteItem(nRow);
  m_aRows.RemoveAt(static_cast<int>(nRow), 1);
}

unsigned int CUserGroupList::GetRowID(long nRow) const
{
  if (nRow < 0 || nRow >= m_aRows.GetCount())
    return 0;
  const TUserGroupInfo& info = m_aRows[static_cast<int>(nRow)];
  // The ID does not tell which kind it belongs to; a caller that needs to know asks IsGroupRow as
  // well.
  return info.bUser ? info.tUser.nID : info.tGroup.nID;
}

bool CUserGroupList::IsGroupRow(long nRow) const
{
  return nRow >= 0 && nRow < m_aRows.GetCount() && !m_aRows[static_cast<int>(nRow)].bUser;
}

long CUserGroupList::GetFirstSelected() const
{
  return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

} // namespace VWX
} // namespace KOLVEX
