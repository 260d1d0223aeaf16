#include "VWXIssueActionSelectionDlg.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueAction.h"
#include "VROIssueActionEnum.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

CIssueActionSelectionDlg::CIssueActionSelectionDlg(wxWindow* pParent, VRM::CConnectionProxy* pConnection,
                                                   unsigned int nTypeID, const VCM::CArray<unsigned int>& aActionIDs,
                                                   bool bAllExcept, bool bSingle)
  : CListPickerDlg(pParent, VCM::CString(L"Issue Action Selection"), nullptr, wxSize(460, 200), bSingle)
{
  GetList()->AppendColumn(L"Action Name", wxLIST_FORMAT_LEFT, 145);
  GetList()->AppendColumn(L"Action Label", wxLIST_FORMAT_LEFT, 300);
  Fill(pConnection, nTypeID, aActionIDs, bAllExcept);
}

void CIssueActionSelectionDlg::Fill(VRM::CConnectionProxy* pConnection, unsigned int nTypeID,
                                    const VCM::CArray<unsigned int>& aActionIDs, bool bAllExcept)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pConnection != nullptr ? pConnection->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  VRO::CIssueActionEnum* pActions = connection.IsOk() ? connection->GetIssueActionEnum() : nullptr;
  if (pActions == nullptr)
    return;
  wxListCtrl* pList = GetList();
  auto fnAdd = [this, pList](const VRO::TIssueAction& action) {
    const long nRow = pList->InsertItem(pList->GetItemCount(), action.strName.wc_str());
    pList->SetItem(nRow, 1, action.strLabel.wc_str());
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
  for (long nRow = FirstSelectedRow(); nRow >= 0;
       nRow = GetList()->GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    if (static_cast<size_t>(nRow) < m_aListed.size())
      aOut.Add(m_aListed[static_cast<size_t>(nRow)]);
}

} // namespace VWX
} // namespace KOLVEX
