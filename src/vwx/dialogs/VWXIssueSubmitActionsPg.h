#pragma once
// The Submit Issues Wizard's "Issue Actions" page: one row per chosen
// issue with the action the submit performs on it. A choice stays while
// the issue still offers it; otherwise the type's default submission
// action, else the first offered, is taken. Next wants an action on every
// row and the fields each action needs filled; an issue lacking one is
// opened for the user and the page stays until the next Next finds it
// filled.

#include "VWXWizardPage.h"

#include <map>

class wxButton;
class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CIssueSubmitWizard;

class CIssueSubmitActionsPage : public CWizardPage
{
public:
  explicit CIssueSubmitActionsPage(CIssueSubmitWizard* pWizard);

  void OnCreateControls() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;
  CWizardPage* GetNext() override;
  CWizardPage* GetPrev() override;
  bool HasNext() override { return true; }
  bool HasPrev() override { return true; }

  void Populate();
  // The action chosen for the issue, -1 for none.
  int GetSelectedIssueAction(unsigned int nIssueID) const;
  // The chooser over the selected row's offered actions.
  void SelectAction();
  void OnEditIssue();

  wxListCtrl* GetList() const { return m_pList; }
  wxButton* GetActionButton() const { return m_pAction; }
  wxButton* GetIssueButton() const { return m_pIssue; }

private:
  // The page's controls made in code, for a missing resource.
  void BuildControls();
  // The row selected when exactly one is, else -1.
  long SingleSelection() const;
  void UpdateButtons();
  void SetRowAction(long nRow, int nActionID);

  CIssueSubmitWizard* m_pWizard;
  wxListCtrl* m_pList;
  wxButton* m_pAction;
  wxButton* m_pIssue;
  // The choices by issue ID, kept over visits.
  std::map<unsigned int, int> m_mapChosen;
};

} // namespace VWX
} // namespace KOLVEX
