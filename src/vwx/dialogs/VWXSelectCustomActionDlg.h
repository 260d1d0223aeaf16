#pragma once
// "Select Action": lists the custom actions it is given, in their order, and
// on OK has the server perform the chosen one for the given context (0
// where no repository, stream or changeset applies). The server's reply is
// told in the log pane.

#include "VCMArray.h"
#include "VROCustomAction.h"
#include "VWXDialog.h"

#include <cstdint>

class wxListBox;

namespace KOLVEX {

namespace VRM {
class CConnectionProxy;
} // namespace VRM

namespace VRO {
class CCustomActionEnum;
} // namespace VRO

namespace VWX {

class CSelectCustomActionDlg : public CDialog
{
public:
  CSelectCustomActionDlg(wxWindow* pParent, VRM::CConnectionProxy* pProxy, VCM::CArray<VRO::TCustomAction> aActions,
                         unsigned int nReposID, unsigned int nStreamID, unsigned int nChangesetID);

  // The actions of the enumeration offered at that level (a bit of their
  // availability), in the server's order, each with the next command
  // identifier from 20001; both lists are emptied first.
  static void CollectActions(VRO::CCustomActionEnum& actions, uint32_t nLevel,
                             VCM::CArray<VRO::TCustomAction>& aActions, VCM::CArray<unsigned int>& aCommandIDs);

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
