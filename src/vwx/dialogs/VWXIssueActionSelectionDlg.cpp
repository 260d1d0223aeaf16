#include "VWXIssueActionSelectionDlg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CIssueActionSelectionDlg::CIssueActionSelectionDlg(wxWindow* pParent, VRM::CConnectionProxy* pConnection,
                                                   unsigned int nTypeID, const VCM::CArray<unsigned int>& aActionIDs,
                                                   bool bAllExcept, bool bSingle)
  : CDialog(pParent, wxID_ANY, VCM::CString(L"Issue Action Selection"), wxDefaultPosition, wxSize(500, 300),
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pList(nullptr),
    m_pOK(nullptr)
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  m_pList =
    new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(460, 200), wxLC_REPORT | (bSingle ? wxLC_SINGLE_SEL : 0));
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  m_pList->AppendColumn(L"Action Name", wxLIST_FORMAT_LEFT, 145);
  m_pList->AppendColumn(L"Action Label", wxLIST_FORMAT_LEFT, 300);
  pSizer->Add(m_pList, 1, wxEXPAND | wxALL, 7);
  wxStdDialogButtonSizer* pButtons = new wxStdDialogButtonSizer();
  m_pOK = new wxButton(this, wxID_OK, L"OK");
  pButtons->AddButton(m_pOK);
  pButtons->AddButton(new wxButton(this, wxID_CANCEL, L"Cancel"));
  pButtons->Realize();
  pSizer->Add(pButtons, 0, wxEXPAND | wxALL, 7);
  SetSizerAndFit(pSizer);
  Fill(pConnection, nTypeID, aActionIDs, bAllExcept);
  m_pOK->Enable(false);
  auto fnUpdate = [this](wxListEvent&) { m_pOK->Enable(m_pList->GetSelectedItemCount() > 0); };
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, fnUpdate);
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EndModal(wxID_OK); });
}

void CIssueActionSelectionDlg::Fill(VRM::CConnectionProxy* pConnection, unsigned int nTypeID,
                                    const VCM::CArray<unsigned int>& aActionIDs, bool bAllExcept)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pConnection != nullptr ? pConnection->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueActionEnum* pActions = connection.IsOk() ? connection->GetIssueActionEnum() : nullptr;
  if (pActions == nullptr)
    return;
  auto fnAdd = [this](const VRO::TIssueAction& action) {
    const long nRow = m_pList->InsertItem(m_pList->GetItemCount(), action.strName.wc_str());
    m_pList->SetItem(nRow, 1, action.strLabel.wc_str());
    m_aListed.push_back(action.nId);
  };
  VRO::TIssueAction action;
  if (!bAllExcept)
  {
    for (int i = 0; i < aActionIDs.GetCount(); ++i)
      if (pActions->GetByID(aActionIDs[i], action))
        fnAdd(action);
    return;
  }
  unsigned int nPosition = 0;
  for (bool b = pActions->GetFirst(nTypeID, action, nPosition); b; b = pActions->GetNext(nTypeID, action, nPosition))
    if (!aActionIDs.Find(action.nId))
      fnAdd(action);
}

void CIssueActionSelectionDlg::GetSelectedActions(VCM::CArray<unsigned int>& aOut) const
{
  aOut.RemoveAll(false);
  for (long nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); nRow >= 0;
       nRow = m_pList->GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    if (static_cast<size_t>(nRow) < m_aListed.size())
      aOut.Add(m_aListed[static_cast<size_t>(nRow)]);
}

} // namespace VWX
} // namespace KOLVEX
