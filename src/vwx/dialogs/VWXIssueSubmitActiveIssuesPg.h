#pragma once
// The Submit Issues Wizard's "Active Issues" page: the workspace's active
// issues, each with a check mark for going with the changeset. A check
// mark stays with its issue when the list is filled again; issues new to
// the list come checked. Next reads every checked issue afresh and refuses
// one whose state no longer takes active issues.

#include "VCMArray.h"
#include "VROIssue.h"
#include "VROUserIssue.h"
#include "VWXWizardPage.h"

#include <set>
#include <vector>

class wxButton;
class wxCheckListBox;

namespace KOLVEX {
namespace VWX {

class CIssueSubmitWizard;

class CIssueSubmitActiveIssuesPage : public CWizardPage
{
public:
  static constexpr int ID_EDIT_ISSUE = 20126;
  static constexpr int ID_ACTIVATE_ISSUE = 20118;

  explicit CIssueSubmitActiveIssuesPage(CIssueSubmitWizard* pWizard);

  void OnCreateControls() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;
  CWizardPage* GetNext() override;
  CWizardPage* GetPrev() override { return nullptr; }
  bool HasNext() override { return true; }
  bool HasPrev() override { return false; }

  // Fills the list from the workspace's active issues, keeping check marks.
  void Populate();
  // The checked issues as the last Next read them.
  const std::vector<VRO::TIssue>& GetChosenIssues() const { return m_aChosen; }
  const std::vector<VRO::TUserIssue>& GetListed() const { return m_aListed; }
  wxCheckListBox* GetList() const { return m_pList; }
  wxButton* GetEditButton() const { return m_pEdit; }
  wxButton* GetActivateButton() const { return m_pActivate; }

  void EditIssue();
  void ActivateIssue();

private:
  void UpdateButtons();
  void RememberChecks();
  bool ReadChecked();

  CIssueSubmitWizard* m_pWizard;
  wxCheckListBox* m_pList;
  wxButton* m_pEdit;
  wxButton* m_pActivate;
  std::vector<VRO::TUserIssue> m_aListed;
  std::set<unsigned int> m_setUnchecked;
  std::vector<VRO::TIssue> m_aChosen;
};

} // namespace VWX
} // namespace KOLVEX
