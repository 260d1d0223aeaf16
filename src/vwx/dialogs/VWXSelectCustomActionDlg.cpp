#include "VWXSelectCustomActionDlg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROCustomActionEnum.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

void CSelectCustomActionDlg::CollectActions(VRO::CCustomActionEnum& actions, uint32_t nLevel,
                                            VCM::CArray<VRO::TCustomAction>& aActions,
                                            VCM::CArray<unsigned int>& aCommandIDs)
{
  aActions.RemoveAll(true);
  aCommandIDs.RemoveAll(true);
  unsigned int nNextID = 20001;
  VRO::TCustomAction action;
  unsigned int nPosition = 0;
  for (bool b = actions.GetFirst(action, nPosition); b; b = actions.GetNext(action, nPosition))
  {
    if ((action.nAvailability & nLevel) == 0)
      continue;
    aActions.Add(action);
    aCommandIDs.Add(nNextID++);
  }
}

CSelectCustomActionDlg::CSelectCustomActionDlg(wxWindow* pParent, VRM::CConnectionProxy* pProxy,
                                               VCM::CArray<VRO::TCustomAction> aActions, unsigned int nReposID,
                                               unsigned int nStreamID, unsigned int nChangesetID)
  : CDialog(pParent, wxID_ANY, L"Select Action"), m_pProxy(pProxy), m_aActions(aActions), m_nReposID(nReposID),
    m_nStreamID(nStreamID), m_nChangesetID(nChangesetID), m_pList(nullptr), m_nLastStatus(-1)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(320, 200));
  for (int i = 0; i < m_aActions.GetCount(); ++i)
    m_pList->Append(m_aActions[i].strName);
  if (m_aActions.GetCount() > 0)
    m_pList->SetSelection(0);
  pSizer->Add(m_pList, 1, wxEXPAND | wxALL, 10);
  pSizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(pSizer);
  Bind(wxEVT_BUTTON, &CSelectCustomActionDlg::OnOK, this, wxID_OK);
  Bind(wxEVT_UPDATE_UI, &CSelectCustomActionDlg::OnUpdateOK, this, wxID_OK);
}

void CSelectCustomActionDlg::OnUpdateOK(wxUpdateUIEvent& event)
{
  event.Enable(m_pList->GetSelection() != wxNOT_FOUND);
}

void CSelectCustomActionDlg::OnOK(wxCommandEvent&)
{
  if (PerformSelected())
    EndModal(wxID_OK);
}

bool CSelectCustomActionDlg::PerformSelected()
{
  const int nIndex = m_pList->GetSelection();
  if (nIndex == wxNOT_FOUND || nIndex >= m_aActions.GetCount() || m_pProxy == nullptr)
    return false;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_pProxy->GetConnectionOnline();
  if (!connection.IsOk())
    return false;
  const VRO::TCustomAction& action = m_aActions[nIndex];
  // No listener: the connection tells the outcome in the log pane, and the
  // dialog may be gone before the server answers.
  m_nLastStatus = connection->PerformCustomAction(action.nID, m_nReposID, m_nStreamID, m_nChangesetID, nullptr);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
