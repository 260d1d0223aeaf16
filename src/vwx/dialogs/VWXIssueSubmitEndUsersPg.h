#pragma once
// The Submit Issues Wizard's "Issue End User/Group" page: one row per
// chosen issue with its owner after the action. A row offers the
// candidates its action names; a choice stays with its issue while the
// issue still offers it, else the first candidate is taken. Next wants an
// owner on every row.

#include "VWXIssueSubmitWizard.h"
#include "VWXWizardPage.h"

#include <map>

class wxButton;
class wxListCtrl;

namespace KOLVEX {
namespace VWX {

class CIssueSubmitEndUsersPage : public CWizardPage
{
public:
  static constexpr int ID_CHANGE_OWNER = 5000;

  explicit CIssueSubmitEndUsersPage(CIssueSubmitWizard* pWizard);

  void OnCreateControls() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;
  CWizardPage* GetNext() override;
  CWizardPage* GetPrev() override;
  bool HasNext() override { return true; }
  bool HasPrev() override { return true; }

  void Populate();
  // The owner chosen for the issue; false for none.
  bool GetIssueEndUser(unsigned int nIssueID, CIssueSubmitWizard::TIssueEndUser& owner) const;
  // The picker over the selected row's candidates.
  void ChangeOwner();

  wxListCtrl* GetList() const { return m_pList; }
  wxButton* GetChangeButton() const { return m_pChange; }

private:
  long SingleSelection() const;
  void SetRowOwner(long nRow, const CIssueSubmitWizard::TIssueEndUser* pOwner);

  CIssueSubmitWizard* m_pWizard;
  wxListCtrl* m_pList;
  wxButton* m_pChange;
  std::map<unsigned int, CIssueSubmitWizard::TIssueEndUser> m_mapChosen;
};

} // namespace VWX
} // namespace KOLVEX
