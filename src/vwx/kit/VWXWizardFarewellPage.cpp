#include "VWXWizardFarewellPage.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CWizardFarewellPage::CWizardFarewellPage(CWizard* pWizard, const VCM::CString& strTitle,
                                         const VCM::CString& strQuestion)
  : CWizardPage(pWizard, strTitle, strQuestion),
    m_pText(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_PROCESS_TAB))
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pText, 1, wxEXPAND, 0);
  SetSizer(pSizer);
}

CWizardFarewellPage::~CWizardFarewellPage() {}

// The text may depend on answers given on earlier pages, so it is asked for
// on every entry.
bool CWizardFarewellPage::OnEnter(CWizard::TDirection /*nDirection*/)
{
  m_pText->SetValue(GetWizard()->GetFarewellText());
  GetWizard()->SetButtonFocus();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
