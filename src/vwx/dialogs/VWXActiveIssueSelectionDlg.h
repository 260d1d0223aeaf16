#pragma once
// "Select Issues": the user picks issues from the repository's issue tree
// to make them active in a workspace. OK first checks every chosen issue
// without acting (known in the user's table, in a state that takes active
// issues or whose activation action leads to one), then performs the
// activation actions in order and makes the issues active; a failing
// action stops there, with the issues already brought to an active state
// made active and the dialog left open. The tree's path, the geometry and
// the sash are kept per repository and workspace.

#include "VCMArray.h"
#include "VROUserIssue.h"
#include "VWXDialog.h"
#include "VWXNode.h"
#include "VWXResourceFile.h"
#include "VWXSingleSplitterDlgConfig.h"

#include <memory>

class wxListEvent;
class wxSplitterWindow;

namespace KOLVEX {
namespace VWX {

class CFilterCtrl;
class CIssueTreeView;
class CListView;
class CReposNodeFactory;

class CActiveIssueSelectionDlg : public CDialog
{
public:
  static const wchar_t PSZ_RES_ID[];

  // bActivateOnDoubleClick: a double click on a row acts as OK.
  CActiveIssueSelectionDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nMappingID,
                           bool bActivateOnDoubleClick);
  ~CActiveIssueSelectionDlg() override;

  // Whether a dialog for the workspace would open on a stored tree path;
  // without one its list starts empty. Reads the settings only.
  static bool HasStoredSelection(CReposNodeFactory* pFactory, unsigned int nMappingID);

  // The rows of the list; 0 without a list.
  int GetIssueCount() const;
  // The issue ID of every selected row, in row order; false without a
  // list.
  bool GetSelectedIssueIDs(VCM::CArray<unsigned int>& aIDs) const;
  // The user's record of a row: a row of My Issues as it is, an issue as
  // the user's table holds it; false for any other node.
  bool GetIssue(CNodePtr node, VRO::TUserIssue& issue) const;
  // Brings the row's node in line with the record.
  bool UpdateIssueNode(CNodePtr node, const VRO::TUserIssue& issue);

  CIssueTreeView* GetTreeView() const { return m_pTreeView; }
  CListView* GetListView() const { return m_pListView; }
  CFilterCtrl* GetFilterCtrl() const { return m_pFilterCtrl; }

  // The OK button and, when the rows act as OK, a row's activation.
  virtual void DoOK();
  virtual void DoCancel();

private:
  struct TRow;
  void CreateControls(bool bActivateOnDoubleClick);
  void UpdateUserTables();
  bool CollectRows(std::vector<TRow>& aRows);
  bool CheckStates(std::vector<TRow>& aRows);
  bool PerformActions(std::vector<TRow>& aRows, VCM::CArray<unsigned int>& aActive);
  bool Activate(const VCM::CArray<unsigned int>& aIDs);
  bool IsServerUsable() const;
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnItemActivated(wxListEvent& event);

  CReposNodeFactory* m_pReposFactory;
  unsigned int m_nMappingID;
  CIssueTreeView* m_pTreeView;
  CListView* m_pListView;
  CFilterCtrl* m_pFilterCtrl;
  wxSplitterWindow* m_pSplitter;
  CSingleSplitterDlgConfig m_oConfig;
  std::unique_ptr<CResourceFile> m_pResource;
};

} // namespace VWX
} // namespace KOLVEX
