/*
 * Collects one description and one hours value shared by all the chosen issue actions. OnExit
 * gathers from the actions whether a description or a time is needed, then tests the typed text.
 * The getters return the text as typed, except GetHoursForServer, which parses it with IsNumber
 * and writes it anew in a fixed form.
 */
#include "VWXIssueSubmitDescriptionPg.h"

#include "VROIssueAction.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIssueSubmitActionsPg.h"
#include "VWXIssueSubmitWizard.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Digits after the point in the hours sent on: 1.5 becomes "1.500000".
const int HOURS_DECIMALS = 6;

} // namespace

CIssueSubmitDescriptionPage::CIssueSubmitDescriptionPage(CIssueSubmitWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"Issue Action Description"),
                VCM::CString(L"What description and completion time would you like to give the issue actions?")),
    m_pWizard(pWizard),
    m_pDescription(nullptr),
    m_pHours(nullptr)
{
}

void CIssueSubmitDescriptionPage::OnCreateControls()
{
  AssertGuiThread();
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"What description would you like to give for the issue actions:"), 0,
              wxBOTTOM, 5);
  // The wizard's change description is only the starting text, read once when the control is made.
  // wxTE_PROCESS_TAB lets Tab type into the text instead of moving the focus.
  m_pDescription = new wxTextCtrl(this, wxID_ANY, m_pWizard->GetChangeDescription().wc_str(), wxDefaultPosition,
                                  wxSize(-1, 120), wxTE_MULTILINE | wxTE_PROCESS_TAB, wxTextValidator(wxFILTER_ASCII));
  pSizer->Add(m_pDescription, 1, wxEXPAND | wxBOTTOM, 5);
  wxBoxSizer* pHoursRow = new wxBoxSizer(wxHORIZONTAL);
  pHoursRow->Add(new wxStaticText(this, wxID_ANY, L"It took"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  wxTextValidator tNumbers(wxFILTER_INCLUDE_CHAR_LIST);
  // The filter limits the characters, not their order: "1.2.3" can be typed and is refused only by
  // IsNumber. The control keeps its own clone of the validator, so the local may go out of scope.
  tNumbers.SetCharIncludes(L"0123456789.");
  m_pHours = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0, tNumbers);
  pHoursRow->Add(m_pHours, 0, wxRIGHT, 5);
  pHoursRow->Add(new wxStaticText(this, wxID_ANY, L"hours to complete."), 0, wxALIGN_CENTER_VERTICAL, 0);
  pSizer->Add(pHoursRow, 0, 0, 0);
  SetSizer(pSizer);
}

VCM::CString CIssueSubmitDescriptionPage::GetDescription() const
{
  AssertGuiThread();
  return m_pDescription != nullptr ? VCM::CString(m_pDescription->GetValue().wc_str()) : VCM::CString();
}

VCM::CString CIssueSubmitDescriptionPage::GetHoursText() const
{
  AssertGuiThread();
  return m_pHours != nullptr ? VCM::CString(m_pHours->GetValue().wc_str()) : VCM::CString();
}

// Text that is no number gives an empty string too, so a caller cannot tell it from an empty
// field.
VCM::CString CIssueSubmitDescriptionPage::GetHoursForServer() const
{
  double dHours = 0;
  const wxString strText = GetHoursText().wc_str();
  if (strText.IsEmpty() || !IsNumber(strText, dHours))
    return VCM::CString();
  return VCM::CString(wxString::FromCDouble(dHours, HOURS_DECIMALS).wc_str());
}

// ToCDouble reads by C locale rules and must use up the whole text, so " 2.5 " passes once trimmed
// while "2,5" and "1.2.3" fail. Negative values fail as well. dValue is meaningful only when the
// result is true.
bool CIssueSubmitDescriptionPage::IsNumber(const wxString& strText, double& dValue)
{
  const wxString strTrimmed = wxString(strText).Trim(true).Trim(false);
  return !strTrimmed.IsEmpty() && strTrimmed.ToCDouble(&dValue) && dValue >= 0;
}

bool CIssueSubmitDescriptionPage::OnExit(CWizard::TDirection nDirection)
{
  AssertGuiThread();
  // The checks run for DIR_FORWARD alone; any other direction passes.
  if (nDirection != CWizard::DIR_FORWARD)
    return true;
  bool bNeedsDescription = false;
  bool bRequiresTime = false;
  for (const CIssueSubmitWizard::TIssueActions& entry : m_pWizard->GetIssueActions())
  {
    // A single offered action is taken directly, because the actions page may have been skipped
    // and hold no choice. With several, that page's choice counts, and an issue without one adds
    // no demands.
    const int nAction = entry.aActionIDs.GetCount() == 1 ? static_cast<int>(entry.aActionIDs[0])
                        : m_pWizard->GetActionsPage() != nullptr
                          ? m_pWizard->GetActionsPage()->GetSelectedIssueAction(entry.tIssue.nId)
                          : -1;
    if (nAction <= 0)
      continue;
    const VRO::TIssueAction action = m_pWizard->GetAction(static_cast<unsigned int>(nAction));
    // One action with a demand is enough to make it hold for the whole page.
    bNeedsDescription = bNeedsDescription || action.bNeedsDescription;
    bRequiresTime = bRequiresTime || action.bRequiresTime;
  }
  const wxString strDescription = m_pDescription->GetValue();
  // Trimmed on a copy, so a description of blanks counts as missing while the typed text stays as
  // it is.
  if (bNeedsDescription && wxString(strDescription).Trim(true).Trim(false).IsEmpty())
  {
    CIssueSubmitWizard::Tell(L"You must specify a description");
    return false;
  }
  const wxString strHours = m_pHours->GetValue();
  if (bRequiresTime && strHours.IsEmpty())
  {
    CIssueSubmitWizard::Tell(L"You must specify the time taken to complete");
    return false;
  }
  double dHours = 0;
  // Checked even when no action requires time. Hours made only of blanks pass the empty test above
  // and are refused here.
  if (!strHours.IsEmpty() && !IsNumber(strHours, dHours))
  {
    CIssueSubmitWizard::Tell(L"The time taken to complete is not a valid number");
    return false;
  }
  return true;
}

CWizardPage* CIssueSubmitDescriptionPage::GetNext()
{
  return m_pWizard->NextOf(this);
}

CWizardPage* CIssueSubmitDescriptionPage::GetPrev()
{
  return m_pWizard->PrevOf(this);
}

} // namespace VWX
} // namespace KOLVEX
