#include "VWXUserSelectionDlg.h"

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROGroup.h"
#include "VROGroupEnum.h"
#include "VROUser.h"
#include "VROUserEnum.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int IMAGE_USER = 33;
const int IMAGE_GROUP = 32;
const unsigned int EVERYONE_ID = 0;

} // namespace

CUserSelectionDlg::CUserSelectionDlg(wxWindow* pParent, VRM::IConnectionProxyBase* pProxy,
                                     const VCM::CArray<unsigned int>& aIDs, bool bListAll, bool bOfferEveryone,
                                     bool bOfferNone, bool bSingleSelection, bool bWithGroups)
  : CDialog(pParent, wxID_ANY, VCM::CString(bWithGroups ? L"User/Group Selection" : L"User Selection"),
            wxDefaultPosition, wxSize(500, 250), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pList(nullptr),
    m_pOK(nullptr)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"Please select a user or group from the list below"), 0,
              wxLEFT | wxRIGHT | wxTOP, 7);
  m_pList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(480, 160),
                           wxLC_REPORT | (bSingleSelection ? wxLC_SINGLE_SEL : 0));
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  m_pList->AppendColumn(L"Name", wxLIST_FORMAT_LEFT, 180);
  m_pList->AppendColumn(L"Description", wxLIST_FORMAT_LEFT, 280);
  pSizer->Add(m_pList, 1, wxEXPAND | wxALL, 7);
  wxStdDialogButtonSizer* pButtons = new wxStdDialogButtonSizer();
  m_pOK = new wxButton(this, wxID_OK, L"OK");
  pButtons->AddButton(m_pOK);
  pButtons->AddButton(new wxButton(this, wxID_CANCEL, L"Cancel"));
  pButtons->Realize();
  pSizer->Add(pButtons, 0, wxEXPAND | wxALL, 7);
  SetSizerAndFit(pSizer);
  Fill(pProxy, aIDs, bListAll, bOfferEveryone, bOfferNone, bWithGroups);
  for (const TRow& row : m_aRows)
  {
    const long nRow =
      m_pList->InsertItem(m_pList->GetItemCount(), row.strName.wc_str(), row.bGroup ? IMAGE_GROUP : IMAGE_USER);
    m_pList->SetItem(nRow, 1, row.strDescription.wc_str());
  }
  m_pOK->Enable(false);
  auto fnUpdate = [this](wxListEvent&) { m_pOK->Enable(m_pList->GetSelectedItemCount() > 0); };
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

void CUserSelectionDlg::Fill(VRM::IConnectionProxyBase* pProxy, const VCM::CArray<unsigned int>& aIDs, bool bListAll,
                             bool bOfferEveryone, bool bOfferNone, bool bWithGroups)
{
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
  const bool bEveryone = bOfferEveryone && !aIDs.Find(EVERYONE_ID);
  if (bEveryone)
    m_aRows.push_back(TRow{EVERYONE_ID, true, L"Everyone", L"This group includes all users"});
  if (bOfferNone && !aIDs.Find(N_NO_GROUP_ID) && !(bOfferEveryone && !bEveryone))
    m_aRows.push_back(TRow{N_NO_GROUP_ID, true, L"None", L"This group includes no users"});
  unsigned int nPosition = 0;
  for (bool b = pGroups != nullptr && pGroups->GetFirst(group, nPosition); b; b = pGroups->GetNext(group, nPosition))
    if (!aIDs.Find(group.nID))
      m_aRows.push_back(TRow{group.nID, true, group.strName, group.strDescription});
  nPosition = 0;
  for (bool b = pUsers != nullptr && pUsers->GetFirst(user, nPosition); b; b = pUsers->GetNext(user, nPosition))
    if (!aIDs.Find(user.nID))
      m_aRows.push_back(TRow{user.nID, false, user.strName, user.strDescription});
}

const CUserSelectionDlg::TRow* CUserSelectionDlg::FirstSelected() const
{
  const long nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return nRow >= 0 && static_cast<size_t>(nRow) < m_aRows.size() ? &m_aRows[static_cast<size_t>(nRow)] : nullptr;
}

bool CUserSelectionDlg::GetSelectedUser(unsigned int& nID) const
{
  const TRow* pRow = FirstSelected();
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
