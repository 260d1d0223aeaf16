#pragma once
// The merge issues wizard's "Merge Type" page: every issue offered for the
// workspace's stream (the page is then the last), the issues ticked in a
// list, or those of an issue view.

#include "VWXWizardPage.h"

class wxCommandEvent;

namespace KOLVEX {
namespace VWX {

class CMergeIssuesWizard;

class CMergeIssuesWizTypePage : public CWizardPage
{
public:
  explicit CMergeIssuesWizTypePage(CMergeIssuesWizard* pWizard);

  CWizardPage* GetNext() override;
  // A CMergeIssuesWizard::TMergeType value.
  int GetMergeType() const;

private:
  void OnRadioButton(wxCommandEvent& event);
  bool IsOn(const wchar_t* pszName) const;

  CMergeIssuesWizard* m_pWizard;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
