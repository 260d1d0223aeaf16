#pragma once
// The "Issues" page of a changeset window: a row for each issue-history
// entry that links an issue to the changeset, with the issue's reference,
// the action and the user or group of the entry. Activating a row, or Open
// on its menu, shows the issue in a floating window of its own. Entries
// whose issue is gone get no row; offline the list stays empty.

#include "VCMArray.h"
#include "VROIssue.h"
#include "VROIssueHistory.h"

#include <wx/panel.h>

class wxContextMenuEvent;
class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CChangesetDlgIssuesPg : public wxPanel
{
public:
  CChangesetDlgIssuesPg(wxWindow* pParent, CReposNodeFactory* pFactory,
                        const VCM::CArray<VRO::TIssueHistory>& aHistories);

  // Opens the issue of the first selected row; nothing without one or
  // offline.
  void ViewSelectedIssue();

  wxListCtrl* GetIssueList() const { return m_pIssueList; }
  const VCM::CArray<VRO::TIssue>& GetIssues() const { return m_arrIssues; }

private:
  void AddRows(const VCM::CArray<VRO::TIssueHistory>& aHistories);
  void OnItemActivated(wxListEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnOpen(wxCommandEvent& event);
  void OnUpdateOpen(wxUpdateUIEvent& event);

  CReposNodeFactory* m_pReposFactory;
  wxListCtrl* m_pIssueList;
  // One issue per row, in row order.
  VCM::CArray<VRO::TIssue> m_arrIssues;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
