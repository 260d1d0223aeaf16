#include "VWXMergeWizTypePage.h"

#include "VROOptionsConfig.h"
#include "VWXMergeWizChangesPage.h"
#include "VWXMergeWizard.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/settings.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t ALL_CHANGES[] = L"btnAllChanges";
const wchar_t SELECTED_CHANGES[] = L"btnSelectedChanges";
const wchar_t REMERGE_CHANGES[] = L"btnRemergeChanges";
const wchar_t COPY_DESCRIPTION[] = L"chkCopyChangesetDescription";

} // namespace

wxBEGIN_EVENT_TABLE(CMergeWizTypePage, CWizardPage)
  EVT_RADIOBUTTON(wxID_ANY, CMergeWizTypePage::OnRadioButton)
wxEND_EVENT_TABLE()

CMergeWizTypePage::CMergeWizTypePage(CMergeWizard* pWizard)
  : CWizardPage(pWizard, VCM::CString(L"MergeTypePg"), VCM::CString(L"Merge Type"),
                VCM::CString(L"What would you like to merge?")),
    m_pWizard(pWizard)
{
  SetBoldChoices(this, {ALL_CHANGES, SELECTED_CHANGES, REMERGE_CHANGES}, SELECTED_CHANGES);
  if (wxCheckBox* pCopy = dynamic_cast<wxCheckBox*>(FindWindow(COPY_DESCRIPTION)))
  {
    VRO::COptionsConfig options;
    pCopy->SetValue(options.GetKeepMergeChangesetDescription());
  }
}

namespace {

// The toolkit learns the size of the new font only when it next draws,
// after the wizard has laid the page out: the button is given the room of
// its bold label at once, so that the label is not squeezed.
void SetBoldFont(wxWindow* pButton, const wxFont& tBold)
{
  const wxString strLabel = wxControl::RemoveMnemonics(pButton->GetLabel());
  const wxSize tPlain = pButton->GetBestSize();
  const int nPlainText = pButton->GetTextExtent(strLabel).x;
  pButton->SetFont(tBold);
  const int nBoldText = pButton->GetTextExtent(strLabel).x;
  pButton->SetMinSize(wxSize(tPlain.x + std::max(0, nBoldText - nPlainText), tPlain.y));
}

} // namespace

void CMergeWizTypePage::SetBoldChoices(wxWindow* pPage, std::initializer_list<const wchar_t*> aNames,
                                       const wchar_t* pszChosen)
{
  const wxFont tBold = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
  for (const wchar_t* pszName : aNames)
    if (wxRadioButton* pButton = dynamic_cast<wxRadioButton*>(pPage->FindWindow(pszName)))
    {
      SetBoldFont(pButton, tBold);
      pButton->SetValue(pszName == pszChosen);
    }
  pPage->Layout();
}

// The next wizard starts with the choice made here, also after Cancel.
CMergeWizTypePage::~CMergeWizTypePage()
{
  VRO::COptionsConfig options;
  options.SetKeepMergeChangesetDescription(KeepChangesetDescriptions());
}

bool CMergeWizTypePage::IsOn(const wchar_t* pszName, bool bMissing) const
{
  wxWindow* pWindow = FindWindow(pszName);
  if (wxRadioButton* pButton = dynamic_cast<wxRadioButton*>(pWindow))
    return pButton->GetValue();
  if (wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(pWindow))
    return pBox->GetValue();
  return bMissing;
}

int CMergeWizTypePage::GetMergeType() const
{
  if (IsOn(ALL_CHANGES, false))
    return CMergeWizard::MERGE_ALL;
  if (IsOn(SELECTED_CHANGES, false))
    return CMergeWizard::MERGE_SELECTED;
  if (IsOn(REMERGE_CHANGES, false))
    return CMergeWizard::MERGE_REMERGE;
  return CMergeWizard::MERGE_SELECTED;
}

// Every change of the source needs no choice of changesets: the page is
// the last one and the wizard offers Finish.
CWizardPage* CMergeWizTypePage::GetNext()
{
  if (GetMergeType() == CMergeWizard::MERGE_ALL)
    return nullptr;
  return m_pWizard->GetChangesPage();
}

bool CMergeWizTypePage::EnableBaselessMerges() const
{
  return IsOn(L"chkBaselessMerges", false);
}

bool CMergeWizTypePage::Allow4WayMerge() const
{
  return IsOn(L"chkAllow4WayMerge", false);
}

bool CMergeWizTypePage::Accept4WayMergeConflicts() const
{
  return IsOn(L"chkAccept4WayConflicts", false);
}

bool CMergeWizTypePage::KeepChangesetDescriptions() const
{
  return IsOn(COPY_DESCRIPTION, true);
}

void CMergeWizTypePage::OnRadioButton(wxCommandEvent& /*event*/)
{
  UpdateWizardButtons();
}

} // namespace VWX
} // namespace KOLVEX
