/*
 * Loads the stored options into one bool per window kind and writes them back on OK. The bools
 * reach the check boxes through validators, whereas the theme choice is set and read directly,
 * with ThemeOfItem and ItemOfTheme translating between item and theme number. The delete button
 * acts as soon as it is pressed and does not wait for OK.
 */
#include "VWXOptionsPropSheetWindowsPg.h"

#include "VWXApplication.h"
#include "VWXDlgConfig.h"
#include "VWXHelpDefsHelper.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/valgen.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int HELP_CHAPTER = 4;
const int HELP_SECTION = 9;
const wchar_t* const PSZ_RESTART = L"You will need to restart the Kolvex GUI for the theme changes to take effect.";
// The check boxes of the kinds 0 to 9, in kind order.
const wchar_t* const KIND_BOXES[] = {L"chkChangeset", L"chkEditor", L"chkDiff",   L"chkMerge",   L"chkHistory",
                                     L"chkAnnotate",  L"chkIssue",  L"chkReport", L"chkCompare", L"chkComponents"};
// The themes of the choice's items: light, dark, classic.
const int ITEM_THEMES[] = {1, 2, 0};

} // namespace

COptionsPropSheetWindowsPg::COptionsPropSheetWindowsPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet, L"WindowsOptions")
{
  for (bool& bFloat : m_abFloat)
    bFloat = false;
}

int COptionsPropSheetWindowsPg::ThemeOfItem(int nItem)
{
  // Item 2 and wxNOT_FOUND (no selection, or no choice control) both give theme 0.
  return nItem == 0 || nItem == 1 ? ITEM_THEMES[nItem] : 0;
}

int COptionsPropSheetWindowsPg::ItemOfTheme(int nTheme)
{
  // Themes 1 and 2 are items 0 and 1; any other stored number shows as item 2.
  return nTheme == 1 ? 0 : nTheme == 2 ? 1 : 2;
}

void COptionsPropSheetWindowsPg::InitCheckBox(VRO::COptionsConfig& options, bool& bFloat,
                                              VRO::COptionsConfig::TFloatingWnd nKind, wxCheckBox* pCheck)
{
  // Read even when the box is missing, since OnOk writes the bools of all kinds back: without a
  // box the stored value survives unchanged.
  bFloat = options.FloatWindowByDefault(nKind);
  // The validator keeps the address of bFloat and not its value, so the bool has to be a member
  // that lives on after this call.
  if (pCheck != nullptr)
    pCheck->SetValidator(wxGenericValidator(&bFloat));
}

void COptionsPropSheetWindowsPg::OnCreateControls()
{
  VRO::COptionsConfig options;
  // The index is both the kind's number and its place in KIND_BOXES, so a new kind needs a name
  // there and a higher KIND_COUNT.
  for (int n = 0; n < KIND_COUNT; ++n)
    InitCheckBox(options, m_abFloat[n], static_cast<VRO::COptionsConfig::TFloatingWnd>(n),
                 wxDynamicCast(FindWindow(KIND_BOXES[n]), wxCheckBox));
  if (wxChoice* pTheme = wxDynamicCast(FindWindow(L"cmbColorTheme"), wxChoice))
    pTheme->SetSelection(ItemOfTheme(options.GetGUITheme()));
  Bind(wxEVT_BUTTON, &COptionsPropSheetWindowsPg::OnDeleteConfigSettings, this, XRCID("btnDeleteConfigSettings"));
}

bool COptionsPropSheetWindowsPg::OnOk()
{
  VRO::COptionsConfig options;
  for (int n = 0; n < KIND_COUNT; ++n)
    options.SetFloatWindowByDefault(static_cast<VRO::COptionsConfig::TFloatingWnd>(n), m_abFloat[n]);
  wxChoice* pTheme = wxDynamicCast(FindWindow(L"cmbColorTheme"), wxChoice);
  const int nTheme = ThemeOfItem(pTheme != nullptr ? pTheme->GetSelection() : wxNOT_FOUND);
  // Compared with the stored theme first, so the restart message appears only when the theme
  // really changes.
  if (nTheme != options.GetGUITheme())
  {
    options.SetGUITheme(nTheme);
    wxGetApp().DisplayMessage(PSZ_RESTART, wxOK, nullptr, VCM::CString(), VCM::CString());
  }
  return true;
}

void COptionsPropSheetWindowsPg::OnDeleteConfigSettings(wxCommandEvent&)
{
  // Nothing to tell: the stored settings are gone or never were.
  CDlgConfig(L"OptionsPropSheet", 0, 0).DeleteAll();
}

bool COptionsPropSheetWindowsPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation =
    CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION, VCM::CString());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
