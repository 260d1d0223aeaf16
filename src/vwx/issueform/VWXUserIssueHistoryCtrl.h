#pragma once
// What was done to one issue: a list of its history entries, newest first,
// with when, which action, by whom and the changeset of each, and below it
// the description and hours of the selected action. From the list the user
// opens an action's changeset or, for an action performed without one,
// names it afterwards through the Issue Changeset Wizard.

#include "VCMMap.h"
#include "VROIssue.h"
#include "VROIssueHistory.h"
#include "VWXPerspectivePtr.h"

#include <wx/panel.h>

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CCommonMenu;
class CIssueHistoryList;
class CReposNodeFactory;

class CUserIssueHistoryCtrl : public wxPanel
{
public:
  enum TColumn : int
  {
    COL_DATE = 0,
    COL_ACTION = 1,
    COL_OPERATOR = 2,
    COL_CHANGESET = 3
  };
  enum : int
  {
    ID_VIEW_CHANGESET = 20268,
    ID_ASSOCIATE_CHANGESET = 20131
  };
  static const wchar_t PSZ_UNKNOWN[];

  CUserIssueHistoryCtrl(wxWindow* pParent, CPerspectivePtr perspective, CReposNodeFactory* pFactory,
                        const VRO::TIssue& issue);
  ~CUserIssueHistoryCtrl() override;

  // Empties the list and fills it again from the server.
  void PopulateList();
  void OnCreateControls(wxSizer* pSizer);
  // A new issue has no history.
  void DisableFields();
  void ViewChangeset(unsigned int nChangeID);
  void AssociateChangeset(const VRO::TIssueHistory& entry);
  // The items of the context menu before it is finalised and shown.
  void AppendMenuItems(CCommonMenu& menu);

  wxListCtrl* GetList() const;
  wxTextCtrl* GetDescriptionBox() const { return m_pDescription; }
  wxTextCtrl* GetHoursBox() const { return m_pHours; }

private:
  // The entry of the row, null when the row or its entry is unknown.
  const VRO::TIssueHistory* EntryOfRow(long nRow) const;
  const VRO::TIssueHistory* SelectedEntry() const;
  bool MayAssociate() const;

  void OnItemSelected(wxListEvent& event);
  void OnItemActivated(wxListEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  void OnViewContents(wxCommandEvent& event);
  void OnViewContentsUpdateUI(wxUpdateUIEvent& event);
  void OnAssociateWithChange(wxCommandEvent& event);
  void OnAssociateWithChangeUpdateUI(wxUpdateUIEvent& event);
  void OnUpdateFalse(wxUpdateUIEvent& event);

  CPerspectivePtr m_tPerspective;
  CReposNodeFactory* m_pFactory;
  VRO::TIssue m_tIssue;
  CIssueHistoryList* m_pList;
  wxTextCtrl* m_pDescription;
  wxTextCtrl* m_pHours;
  VCM::CMap<unsigned int, VRO::TIssueHistory> m_mapEntries;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
