#pragma once
// The Submit Issues Wizard's "Issue Action Description" page: one
// description and the hours for every chosen action. Next wants a
// description when an action needs one, the hours when an action requires
// time, and hours that read as a number (a decimal fraction too) in any
// locale; Back takes the page as it is.

#include "VCMString.h"
#include "VWXWizardPage.h"

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CIssueSubmitWizard;

class CIssueSubmitDescriptionPage : public CWizardPage
{
public:
  explicit CIssueSubmitDescriptionPage(CIssueSubmitWizard* pWizard);

  void OnCreateControls() override;
  bool OnExit(CWizard::TDirection nDirection) override;
  CWizardPage* GetNext() override;
  CWizardPage* GetPrev() override;
  bool HasNext() override { return true; }
  bool HasPrev() override { return true; }

  VCM::CString GetDescription() const;
  // The hours as typed.
  VCM::CString GetHoursText() const;
  // The hours written the same in every locale, six decimals; empty when
  // none were given.
  VCM::CString GetHoursForServer() const;
  // True when the text reads whole as a number, with or without a decimal
  // fraction.
  static bool IsNumber(const wxString& strText, double& dValue);

  wxTextCtrl* GetDescriptionCtrl() const { return m_pDescription; }
  wxTextCtrl* GetHoursCtrl() const { return m_pHours; }

private:
  CIssueSubmitWizard* m_pWizard;
  wxTextCtrl* m_pDescription;
  wxTextCtrl* m_pHours;
};

} // namespace VWX
} // namespace KOLVEX
