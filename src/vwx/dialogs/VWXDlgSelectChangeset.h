#pragma once
// "Select Changeset": one submitted changeset of a stream, picked from its
// list, newest first. Opened for a stream or for a workspace (then its
// stream); the changeset chosen so far is selected when it opens, and after
// OK the caller reads the ID text of the one chosen. Rows that stand for a
// stream are listed but cannot be chosen.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXDialog.h"

class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CDlgSelectChangeset : public CDialog
{
public:
  CDlgSelectChangeset(wxWindow* pParent, VRO::CReposViewProxy* pRepos, unsigned int nStreamID,
                      const VCM::CString& strInitialChange);
  CDlgSelectChangeset(wxWindow* pParent, VRO::CReposViewProxy* pRepos, VRW::TObjectRef<VRW::CWorkspace> workspace,
                      const VCM::CString& strInitialChange);

  // False with a message when no changeset row is selected.
  bool OnOk();

  wxListCtrl* m_pChangesetList;
  VRO::CReposViewProxy* m_pReposProxy;
  VRW::TObjectRef<VRW::CWorkspace> m_refWorkspace;
  VCM::CString m_strInitialChange;
  int m_nInitialIndex;
  unsigned int m_nStreamID;
  VCM::CArray<VRO::TChange> m_arrChanges;
  VCM::CString m_strSelectedChange;

private:
  void BuildChangesetList();
  void AddChanges(VRO::CChangeEnum& changes);
  void CreateControls();
  void FillRows();

  void OnOkButton(wxCommandEvent& event);
  void OnListItemActivated(wxListEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
