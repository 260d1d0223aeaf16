#pragma once
// The issue details of a submit from the changeset window of a workspace
// whose repository tracks issues. The workspace has no active issues the
// core can list yet, so the wizard has no page to ask: running it renews
// the user's issue-type table and answers at once, and its details are no
// issues, the changeset's description and no hours. It is made as a child
// of the changeset window, hidden, and goes with it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROIssue.h"
#include "VWXWizard.h"

#include <functional>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CIssueSubmitWizard : public CWizard
{
public:
  CIssueSubmitWizard(wxWindow* pParent, CMappingNodeFactory* pFactory, const VCM::CString& strDescription,
                     bool bFlag);
  ~CIssueSubmitWizard() override;

  // False when the user cancelled; with no page to ask, never.
  bool Run();
  // False when the details cannot be collected.
  bool GetDetails(VCM::CArray<VRO::TIssue>& aIssues, VCM::CArray<unsigned int>& aActions,
                  VCM::CArray<unsigned int>& aOwners, VCM::CString& strDescription, VCM::CString& strHours);

  // Test seam: the issues, their actions and new owners that pages would
  // collect, for the submit's issue road; an empty function ends it.
  typedef std::function<void(VCM::CArray<VRO::TIssue>&, VCM::CArray<unsigned int>&, VCM::CArray<unsigned int>&)>
    TDetailsHook;
  static void SetDetailsHook(TDetailsHook fnHook);

  // How often Run was called, for the tests of the submit.
  int GetRunCount() const { return m_nRuns; }

private:
  CMappingNodeFactory* m_pFactory;
  VCM::CString m_strDescription;
  int m_nRuns;
};

} // namespace VWX
} // namespace KOLVEX
