/*
 * Builds a checklist of the server's issue types and keeps m_aIssueTypeIDs parallel to it, so that
 * the ID at index i belongs to row i. GetValidIssueTypes turns the ticks into IDs through that
 * pairing, both for the check in OnOk and for the caller once the dialog has closed. An OK with
 * nothing ticked shows a message and leaves the dialog open.
 */
#include "VWXIssueSearchAdvancedDlg.h"

#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROIssueType.h"
#include "VROIssueTypeEnum.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXReposNodeFactory.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

CIssueSearchAdvancedDlg::CIssueSearchAdvancedDlg(wxWindow* pParent, CReposNodeFactory* pFactory,
                                                 const VCM::CArray<unsigned int>& aPreselected)
  : CDialog(pParent, wxID_ANY, VCM::CString(L"Issue Find Advanced Options"), wxDefaultPosition, wxSize(400, 200),
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, VCM::CString(L"dialogBox")),
    m_pReposFactory(pFactory),
    m_pCheckList(nullptr)
{
  wxBoxSizer* pMain = new wxBoxSizer(wxVERTICAL);
  pMain->Add(new wxStaticText(this, wxID_ANY, L"Which issue types do you want to include in the search?"), 0, wxALL, 5);
  m_pCheckList = new wxCheckListBox(this, wxID_ANY);
  pMain->Add(m_pCheckList, 1, wxEXPAND | wxALL, 5);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxALL, 5);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0, wxALL, 5);
  pMain->Add(pButtons, 0, wxALIGN_CENTER);
  SetSizer(pMain);
  // The handler does not skip the event, so wxDialog's own OK handling does not run and the dialog
  // closes only when OnOk calls EndModal.
  Bind(wxEVT_BUTTON, &CIssueSearchAdvancedDlg::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CIssueSearchAdvancedDlg::OnCancel, this, wxID_CANCEL);
  // Comes last because it appends to m_pCheckList, which must exist by then.
  FillTypes(aPreselected);
}

// Offline the list stays empty, and OK cannot be confirmed.
void CIssueSearchAdvancedDlg::FillTypes(const VCM::CArray<unsigned int>& aPreselected)
{
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  if (pProxy == nullptr || !pProxy->IsConnected())
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  if (pTypes == nullptr)
    return;
  VRO::TIssueType type;
  unsigned int nPosition = 0;
  for (bool b = pTypes->GetFirst(type, nPosition); b; b = pTypes->GetNext(type, nPosition))
  {
    const int nEntry = m_pCheckList->Append(static_cast<const wxString&>(type.strName));
    // The ID is added in the same step as the row; skipping either one would shift every later
    // pair.
    m_aIssueTypeIDs.Add(type.nId);
    // With types 1, 3 and 5, a preselection of 3 and 5 leaves the first row unticked, while an
    // empty preselection ticks all three.
    m_pCheckList->Check(static_cast<unsigned int>(nEntry), aPreselected.GetCount() == 0 || aPreselected.Find(type.nId));
  }
}

void CIssueSearchAdvancedDlg::GetValidIssueTypes(VCM::CArray<unsigned int>& aIDs) const
{
  aIDs.RemoveAll(false);
  // With IDs 4, 7 and 9 and the first and last rows ticked, the result is 4 and 9.
  for (int i = 0; i < m_aIssueTypeIDs.GetCount(); ++i)
  {
    if (m_pCheckList->IsChecked(static_cast<unsigned int>(i)))
      aIDs.Add(m_aIssueTypeIDs[i]);
  }
}

void CIssueSearchAdvancedDlg::OnOk(wxCommandEvent& /*event*/)
{
  VCM::CArray<unsigned int> aChecked;
  GetValidIssueTypes(aChecked);
  // An empty result must not reach the caller as a choice: passed in again as the preselection, it
  // would tick every type.
  if (aChecked.GetCount() > 0)
  {
    EndModal(wxID_OK);
    return;
  }
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(L"You must include at least one issue type in the search"),
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

void CIssueSearchAdvancedDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
