#pragma once
// "Select Action": lists the custom actions it is given, in their order, and
// on OK has the server perform the chosen one for the given context (0
// where no repository, stream or changeset applies). The server's reply is
// told in the log pane.

#include "VCMArray.h"
#include "VROCustomAction.h"
#include "VWXDialog.h"

class wxListBox;

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VWX {

class CSelectCustomActionDlg : public CDialog
{
public:
  CSelectCustomActionDlg(wxWindow* pParent, VRM::CConnectionProxy* pProxy, VCM::CArray<VRO::TCustomAction> aActions,
                         unsigned int nReposID, unsigned int nStreamID, unsigned int nChangesetID);

  wxListBox* GetList() const { return m_pList; }
  // The status of the last action performed; -1 before any.
  int GetLastStatus() const { return m_nLastStatus; }

private:
  void OnOK(wxCommandEvent& event);
  void OnUpdateOK(wxUpdateUIEvent& event);
  bool PerformSelected();

  VRM::CConnectionProxy* m_pProxy;
  VCM::CArray<VRO::TCustomAction> m_aActions;
  unsigned int m_nReposID;
  unsigned int m_nStreamID;
  unsigned int m_nChangesetID;
  wxListBox* m_pList;
  int m_nLastStatus;
};

} // namespace VWX
} // namespace KOLVEX
