#pragma once
// "Repository Selection": the registered servers and their repositories,
// the one worked in last preselected and shown in bold. OK remembers the
// chosen server and repository in the client options; the caller reads the
// chosen repository's node. A server can be registered from here too.

#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXReposNodePtr.h"

class wxTreeEvent;

namespace KOLVEX {
namespace VWX {

class CReposSelectTreeView;

class CReposSelectionDlg : public CDialog
{
public:
  static const int ID_REGISTER_SERVER = 20117;

  explicit CReposSelectionDlg(wxWindow* pParent);
  ~CReposSelectionDlg() override;

  // The repository of the selected item; empty for a server or any other
  // item, so that only repositories can be chosen.
  CReposNodePtr GetSelectedRepos();
  CReposSelectTreeView* GetTree() const { return m_pTree; }

  void OnPreModal() override;
  void OnPostModal(int nResult) override;

private:
  void BuildLayout();
  void PreselectLastRepository();
  void OnRegisterServer(wxCommandEvent& event);
  void OnTreeItemActivated(wxTreeEvent& event);
  void OnUpdateOK(wxUpdateUIEvent& event);

  CDlgConfig m_tSettings;
  CReposSelectTreeView* m_pTree;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
