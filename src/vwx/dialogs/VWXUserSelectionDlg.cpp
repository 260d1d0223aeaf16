/*
 * Builds a pick list of users and groups from the server connection and tells the caller which
 * kind of entry was picked. The constructor lets Fill collect the entries in m_aRows and then
 * inserts one list item for each in the same order, so a row number in the list is also an index
 * into m_aRows. The two getters go back from the selected row to its entry by that index, so the
 * list must not be sorted or changed apart from m_aRows.
 */
#include "VWXUserSelectionDlg.h"

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROUser.h"
#include "VROUserEnum.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_USER = 33;
const int IMAGE_GROUP = 32;
// Serves both as the ID of the "Everyone" row and as the value looked up in aIDs to leave that row
// out.
const unsigned int EVERYONE_ID = 0;

} // namespace

CUserSelectionDlg::CUserSelectionDlg(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy,
                                     const VCM::CArray<unsigned int>& aIDs, bool bListAll, bool bOfferEveryone,
                                     bool bOfferNone, bool bSingleSelection, bool bWithGroups)
  : CListPickerDlg(pParent, VCM::CString(bWithGroups ? L"User/Group Selection" : L"User Selection"),
                   L"Please select a user or group from the list below", wxSize(480, 160), bSingleSelection)
{
  wxListCtrl* pList = GetList();
  pList->AppendColumn(L"Name", wxLIST_FORMAT_LEFT, 180);
  pList->AppendColumn(L"Description", wxLIST_FORMAT_LEFT, 280);
  Fill(pProxy, aIDs, bListAll, bOfferEveryone, bOfferNone, bWithGroups);
  for (const TRow& row : m_aRows)
  {
    const long nRow =
      pList->InsertItem(pList->GetItemCount(), row.strName.wc_str(), row.bGroup ? IMAGE_GROUP : IMAGE_USER);
    pList->SetItem(nRow, 1, row.strDescription.wc_str());
  }
}

void CUserSelectionDlg::Fill(VRM::IConnectionProxyBase* pProxy, const VCM::CArray<unsigned int>& aIDs, bool bListAll,
                             bool bOfferEveryone, bool bOfferNone, bool bWithGroups)
{
  // Without a proxy or a connection both enumerations stay null, and just the pseudo entries can
  // still be listed.
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CUserEnum* pUsers = connection.IsOk() ? connection->GetUserEnum() : nullptr;
  VRO::CGroupEnum* pGroups = connection.IsOk() && bWithGroups ? connection->GetGroupEnum() : nullptr;
  VRO::TUser user;
  VRO::TGroup group;
  if (!bListAll)
  {
    for (int i = 0; i < aIDs.GetCount(); ++i)
    {
      // The pseudo IDs are matched before the server's lists are asked, and users before groups,
      // so an ID found in both shows as a user. An ID found in neither gets no row.
      const unsigned int nID = aIDs[i];
      if (nID == N_CREATE_NEW_ID)
        m_aRows.push_back(TRow{nID, true, L"[Create New]", L"Create a new group"});
      else if (nID == N_NO_GROUP_ID)
        m_aRows.push_back(TRow{nID, true, L"[No Group]", L"Do not use a group"});
      else if (pUsers != nullptr && pUsers->GetByID(nID, user))
        m_aRows.push_back(TRow{nID, false, user.strName, user.strDescription});
      else if (pGroups != nullptr && pGroups->GetByID(nID, group))
        m_aRows.push_back(TRow{nID, true, group.strName, group.strDescription});
    }
    return;
  }
  // From here on aIDs holds the entries to leave out, not those to show.
  const bool bEveryone = bOfferEveryone && !aIDs.Find(EVERYONE_ID);
  if (bEveryone)
    m_aRows.push_back(TRow{EVERYONE_ID, true, L"Everyone", L"This group includes all users"});
  // Leaving out an offered "Everyone" takes "None" away too: with both offered, aIDs {0} gives
  // neither row, while aIDs {7} gives both.
  if (bOfferNone && !aIDs.Find(N_NO_GROUP_ID) && !(bOfferEveryone && !bEveryone))
    m_aRows.push_back(TRow{N_NO_GROUP_ID, true, L"None", L"This group includes no users"});
  unsigned int nPosition = 0;
  for (bool b = pGroups != nullptr && pGroups->GetFirst(group, nPosition); b; b = pGroups->GetNext(group, nPosition))
    if (!aIDs.Find(group.nID))
      m_aRows.push_back(TRow{group.nID, true, group.strName, group.strDescription});
  // The position is shared by both passes, so it starts again at 0 for the users, which follow the
  // groups.
  nPosition = 0;
  for (bool b = pUsers != nullptr && pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
    if (!aIDs.Find(user.nID))
      m_aRows.push_back(TRow{user.nID, false, user.strName, user.strDescription});
}

const CUserSelectionDlg::TRow* CUserSelectionDlg::FirstSelected() const
{
  const long nRow = FirstSelectedRow();
  // The pointer leads into m_aRows and holds as long as the vector is not changed.
  return nRow >= 0 && static_cast<size_t>(nRow) < m_aRows.size() ? &m_aRows[static_cast<size_t>(nRow)] : nullptr;
}

bool CUserSelectionDlg::GetSelectedUser(unsigned int& nID) const
{
  const TRow* pRow = FirstSelected();
  // On false nID keeps the caller's value.
  if (pRow == nullptr || pRow->bGroup)
    return false;
  nID = pRow->nID;
  return true;
}

bool CUserSelectionDlg::GetSelectedGroup(unsigned int& nID) const
{
  const TRow* pRow = FirstSelected();
  if (pRow == nullptr || !pRow->bGroup)
    return false;
  nID = pRow->nID;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
