#pragma once
// The "Submit Issues Wizard" of a submit from the changeset window of a
// workspace whose repository tracks issues: which of the workspace's active
// issues go with the changeset, the action for each, the owner afterwards,
// one description and the hours. Pages the answers leave nothing to ask on
// are skipped. Run and the pages work on the GUI thread; OnFinished copies
// the answers into plain members, which are all GetDetails reads, so the
// submit asks for them from its worker. It stands on the frame's modal
// stack for its whole life. It has no parent window: the submit that made
// it destroys it once its worker is done, so a changeset window closed
// meanwhile does not take it from under the worker.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRMConnection.h"
#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROUserIssue.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"
#include "VWXWizard.h"

#include <functional>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CIssueSubmitActionsPage;
class CIssueSubmitActiveIssuesPage;
class CIssueSubmitDescriptionPage;
class CIssueSubmitEndUsersPage;
class CMappingNodeFactory;
class CReposNodeFactory;
class CUserIssueActionMgr;
class CWizardFarewellPage;

class CIssueSubmitWizard : public CWizard
{
public:
  // An issue chosen on the first page and the actions the user may perform
  // on it with a changeset.
  struct TIssueActions
  {
    VRO::TIssue tIssue;
    VCM::CString strDescription;
    VCM::CArray<unsigned int> aActionIDs;
  };
  // One candidate owner after an action.
  struct TIssueEndUser
  {
    unsigned int nID = 0;
    bool bGroup = false;
    VCM::CString strName;
  };
  // The candidates of one chosen issue with its chosen action.
  struct TIssueEndUsers
  {
    VRO::TIssue tIssue;
    VCM::CString strDescription;
    std::vector<TIssueEndUser> aCandidates;
  };

  // bIssueRequired: the submit must carry at least one issue.
  CIssueSubmitWizard(wxWindow* pParent, CMappingNodeFactory* pFactory, const VCM::CString& strDescription,
                     bool bIssueRequired);
  ~CIssueSubmitWizard() override;

  // The user's tables brought up to date, the pages made once and the
  // wizard run from the Active Issues page; false when the user cancelled.
  bool Run();
  using CWizard::Run;
  // False when the details cannot be collected: not finished, or a chosen
  // issue the workspace's current view (the submit's clone while it runs)
  // no longer finds. Reads no control and asks no factory, so the submit's
  // worker may call it.
  bool GetDetails(VCM::CArray<VRO::TIssue>& aIssues, VCM::CArray<unsigned int>& aActions,
                  VCM::CArray<unsigned int>& aOwners, VCM::CString& strDescription, VCM::CString& strHours);

  bool OnFinished() override;
  VCM::CString GetFarewellText() override;

  // With bRecompute the page's data is made again from the answers before
  // it; either way, whether the page is part of the flow.
  bool ShowIssuesPage(bool bRecompute);
  bool ShowActionsPage(bool bRecompute);
  bool ShowEndUsersPage(bool bRecompute);
  bool ShowDescriptionPage(bool bRecompute);

  // The page flow: the next and previous shown page of a page.
  CWizardPage* NextOf(CWizardPage* pPage);
  CWizardPage* PrevOf(CWizardPage* pPage);

  // False, after saying which, when the issue lacks a field the action
  // needs; "Failed to find issue '%s'" when it cannot be read.
  bool CheckMandatoryFields(const VRO::TIssue& issue, unsigned int nActionID);
  // The issue in a floating frame of its own.
  void OpenIssue(const VRO::TIssue& issue);
  // A fresh copy of the issue from the server; false when it cannot be read.
  bool ReadIssue(unsigned int nIssueID, VRO::TIssue& issue);
  VRO::TIssueAction GetAction(unsigned int nActionID);
  // The action the issue's type submits by default, 0 for none.
  unsigned int GetDefaultSubmissionAction(unsigned int nTypeID);
  // The text of the issue's display field.
  VCM::CString GetDisplayText(const VRO::TIssue& issue);

  VRW::TObjectInvokeRef<VRM::CConnection> GetLiveConnection() const;
  CMappingNodeFactory* GetMappingFactory() const { return m_pFactory; }
  CReposNodeFactory* GetReposFactory() const;
  unsigned int GetWorkspaceID() const;
  bool IsIssueRequired() const { return m_bIssueRequired; }
  const VCM::CString& GetChangeDescription() const { return m_strChangeDescription; }
  const std::vector<TIssueActions>& GetIssueActions() const { return m_aIssueActions; }
  const std::vector<TIssueEndUsers>& GetIssueEndUsers() const { return m_aEndUsers; }

  CIssueSubmitActiveIssuesPage* GetActiveIssuesPage() const { return m_pIssuesPage; }
  CIssueSubmitActionsPage* GetActionsPage() const { return m_pActionsPage; }
  CIssueSubmitEndUsersPage* GetEndUsersPage() const { return m_pEndUsersPage; }
  CIssueSubmitDescriptionPage* GetDescriptionPage() const { return m_pDescriptionPage; }
  CWizardFarewellPage* GetFarewellPage() const { return m_pFarewellPage; }

  // Test seam: issues, actions and owners added to the details GetDetails
  // gives, for tests of the submit's own road; an empty function ends it.
  typedef std::function<void(VCM::CArray<VRO::TIssue>&, VCM::CArray<unsigned int>&, VCM::CArray<unsigned int>&)>
    TDetailsHook;
  static void SetDetailsHook(TDetailsHook fnHook);
  // The warning box of the wizard and its pages.
  static void Tell(const wxString& strText);

  // How often Run was called, for the tests of the submit.
  int GetRunCount() const { return m_nRuns; }

private:
  // A fresh copy of the issue over the workspace's current view.
  bool ReadIssueOfWorkspace(unsigned int nIssueID, VRO::TIssue& issue) const;
  static bool ReadIssueFrom(VRO::CReposViewProxy* pProxy, unsigned int nIssueID, VRO::TIssue& issue);
  bool OwnsIssue(VRM::CConnection& connection, const VRO::TIssue& issue) const;
  void AddCandidates(VRM::CConnection& connection, const VRO::TIssue& issue, const VRO::TIssueAction& action,
                     std::vector<TIssueEndUser>& aOut) const;
  void AddOwner(VRM::CConnection& connection, unsigned int nID, std::vector<TIssueEndUser>& aOut) const;
  // The owner chosen for the issue's row, or false.
  bool ChosenOwner(unsigned int nIssueID, TIssueEndUser& owner) const;
  unsigned int ChosenAction(unsigned int nIssueID) const;

  CMappingNodeFactory* m_pFactory;
  // Taken on the GUI thread, for GetDetails on the worker.
  VRW::CWorkspacePtr m_workspace;
  VCM::CString m_strChangeDescription;
  bool m_bIssueRequired;
  int m_nRuns;
  std::unique_ptr<CUserIssueActionMgr> m_pActionMgr;
  CIssueSubmitActiveIssuesPage* m_pIssuesPage;
  CIssueSubmitActionsPage* m_pActionsPage;
  CIssueSubmitEndUsersPage* m_pEndUsersPage;
  CIssueSubmitDescriptionPage* m_pDescriptionPage;
  CWizardFarewellPage* m_pFarewellPage;
  std::vector<TIssueActions> m_aIssueActions;
  std::vector<TIssueEndUsers> m_aEndUsers;

  // What OnFinished copied for GetDetails.
  VCM::CArray<VRO::TIssue> m_aDoneIssues;
  VCM::CArray<unsigned int> m_aDoneActions;
  VCM::CArray<unsigned int> m_aDoneOwners;
  VCM::CString m_strDoneDescription;
  VCM::CString m_strDoneHours;
  bool m_bFinished;
};

} // namespace VWX
} // namespace KOLVEX
