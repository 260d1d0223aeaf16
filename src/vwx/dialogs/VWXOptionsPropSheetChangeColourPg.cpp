/*
 * Shows five change-state colours in preview controls, which take their colours from one working
 * set, m_tColours. The set is filled from the stored options when the controls are created,
 * replaced when a scheme is chosen, and changed one entry at a time through the colour buttons.
 * Nothing reaches the store until OnOk, which writes the colours only for the custom scheme and
 * has the main frame reload them.
 */
#include "VWXOptionsPropSheetChangeColourPg.h"

#include "VROColourSchemes.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMainFrame.h"
#include "VWXTextPreviewCtrl.h"
#include "VWXWindow.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// One change state: the title serves both as preview text and as the colour dialog's title, and
// the preview name is that of the placeholder to replace.
struct TState
{
  const wchar_t* pszTitle;
  const char* pszButton;
  const wchar_t* pszPreview;
};

// In TChangeColours' order.
const TState STATES[VRO::TChangeColours::STATE_COUNT] = {
  {L"Files Changed by You", "btnBeingChanged", L"wndPreviewBeingChanged"},
  {L"Files Changed by Others", "btnBeingChangedByOthers", L"wndPreviewBeingChangedByOthers"},
  {L"Files Locked by Others", "btnLockedByOthers", L"wndPreviewLockedByOthers"},
  {L"Conflicting Files", "btnConflict", L"wndPreviewConflict"},
  {L"Out of Date Files", "btnOutOfDate", L"wndPreviewOutOfDate"},
};

// The position in this list is used as the scheme number, in both directions, so the order must
// follow TChangeColourScheme.
const wchar_t* const SCHEME_NAMES[] = {L"Custom", L"Default", L"Classic", L"Pastel", L"Dark"};

// The colours the store answers, with the custom ones (bCustom) or those in
// effect.
VRO::TChangeColours StoredColours(const VRO::COptionsConfig& options, bool bCustom)
{
  return VRO::TChangeColours(VRO::CColour::CreateFromRGB(options.GetBeingChangedColour(bCustom)),
                             VRO::CColour::CreateFromRGB(options.GetBeingChangedByOthersColour(bCustom)),
                             VRO::CColour::CreateFromRGB(options.GetLockedByOthersColour(bCustom)),
                             VRO::CColour::CreateFromRGB(options.GetConflictColour(bCustom)),
                             VRO::CColour::CreateFromRGB(options.GetOutOfDateColour(bCustom)));
}

bool AskWithDialog(wxWindow* pParent, const wxString& strTitle, wxColour& tColour)
{
  wxColourData tData;
  tData.SetColour(tColour);
  wxColourDialog tDialog(pParent, &tData);
  tDialog.SetTitle(strTitle);
  if (tDialog.ShowModal() != wxID_OK)
    return false;
  tColour = tDialog.GetColourData().GetColour();
  return true;
}

COptionsPropSheetChangeColourPg::TAskColour& ColourAsker()
{
  // One asker shared by every page, set up on first use with the toolkit's dialog.
  static COptionsPropSheetChangeColourPg::TAskColour s_fnAsk = AskWithDialog;
  return s_fnAsk;
}

} // namespace

// An empty function puts the toolkit's dialog back, so the asker can be called without a check.
void COptionsPropSheetChangeColourPg::SetColourAsker(const TAskColour& fnAsk)
{
  ColourAsker() = fnAsk ? fnAsk : TAskColour(AskWithDialog);
}

COptionsPropSheetChangeColourPg::COptionsPropSheetChangeColourPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet, L"ChangeColourOptions"), m_tColours(VRO::s_tDefaultChangeColourScheme)
{
  // ShowColours skips null entries, so it can run before the previews exist.
  for (CTextPreviewCtrl*& pPreview : m_apPreviews)
    pPreview = nullptr;
}

wxChoice* COptionsPropSheetChangeColourPg::GetSchemes() const
{
  return wxDynamicCast(FindWindow(L"cmbSchemes"), wxChoice);
}

void COptionsPropSheetChangeColourPg::OnCreateControls()
{
  const VRO::COptionsConfig options;
  m_tColours = StoredColours(options, false);
  for (int n = 0; n < VRO::TChangeColours::STATE_COUNT; ++n)
  {
    wxWindow* pPlaceholder = FindWindow(STATES[n].pszPreview);
    // The preview takes its placeholder's parent, or the page itself when the resource has no such
    // placeholder.
    wxWindow* pParent = pPlaceholder != nullptr ? pPlaceholder->GetParent() : this;
    m_apPreviews[n] = new CTextPreviewCtrl(pParent, STATES[n].pszTitle, wxDefaultPosition, wxDefaultSize);
    CWindow::AttachCtrl(STATES[n].pszPreview, m_apPreviews[n]);
    // A copy for the handler to capture by value, as it runs long after the loop variable is gone.
    const int nState = n;
    Bind(
      wxEVT_BUTTON, [this, nState](wxCommandEvent&) { OnSelectColour(nState); }, XRCID(STATES[n].pszButton));
  }
  ShowColours();
  if (wxChoice* pSchemes = GetSchemes())
  {
    for (const wchar_t* pszName : SCHEME_NAMES)
      pSchemes->Append(pszName);
    // SetSelection raises no choice event, so the colours loaded above stay as they are.
    pSchemes->SetSelection(options.GetChangeColourScheme());
    pSchemes->Bind(wxEVT_CHOICE, &COptionsPropSheetChangeColourPg::OnSelectScheme, this);
  }
}

void COptionsPropSheetChangeColourPg::ShowColours()
{
  for (int n = 0; n < VRO::TChangeColours::STATE_COUNT; ++n)
    if (m_apPreviews[n] != nullptr)
      m_apPreviews[n]->SetDetails(m_tColours.At(n));
}

void COptionsPropSheetChangeColourPg::SwitchToScheme(VRO::TChangeColourScheme nScheme)
{
  if (wxChoice* pSchemes = GetSchemes())
    pSchemes->SetSelection(nScheme);
}

void COptionsPropSheetChangeColourPg::OnSelectScheme(wxCommandEvent& event)
{
  const int nScheme = event.GetSelection();
  // The custom colours are read from the store again, so colours picked but not yet confirmed are
  // dropped here. A fixed scheme, such as "Pastel" at position 3, brings its own set, and a number
  // out of range falls back to the default.
  if (nScheme == VRO::CHANGE_COLOURS_CUSTOM)
    m_tColours = StoredColours(VRO::COptionsConfig(), true);
  else if (nScheme > VRO::CHANGE_COLOURS_CUSTOM && nScheme <= VRO::CHANGE_COLOURS_DARK)
    m_tColours = VRO::GetChangeColourScheme(static_cast<VRO::TChangeColourScheme>(nScheme));
  else
  {
    SwitchToScheme(VRO::CHANGE_COLOURS_DEFAULT);
    m_tColours = VRO::s_tDefaultChangeColourScheme;
  }
  ShowColours();
}

void COptionsPropSheetChangeColourPg::OnSelectColour(int nState)
{
  const VRO::CColour& tColour = m_tColours.At(nState);
  wxColour tChosen(tColour.Red(), tColour.Green(), tColour.Blue());
  // The asker starts from the current colour; when it answers false, colours and scheme stay
  // unchanged.
  if (!ColourAsker()(this, STATES[nState].pszTitle, tChosen))
    return;
  m_tColours.At(nState) = VRO::CColour(tChosen.Red(), tChosen.Green(), tChosen.Blue());
  ShowColours();
  // One changed colour makes the set a custom one. As no event is raised, OnSelectScheme does not
  // load the stored custom colours over the one just picked.
  SwitchToScheme(VRO::CHANGE_COLOURS_CUSTOM);
}

bool COptionsPropSheetChangeColourPg::OnOk()
{
  wxChoice* pSchemes = GetSchemes();
  if (pSchemes == nullptr)
    return true;
  const VRO::TChangeColourScheme nScheme = static_cast<VRO::TChangeColourScheme>(pSchemes->GetSelection());
  VRO::COptionsConfig options;
  CFrameBase* pFrame = GetMainFrameBase();
  // Custom colours can change while the scheme stays custom, a case the comparison below would
  // miss, so they are stored and reloaded on their own.
  if (nScheme == VRO::CHANGE_COLOURS_CUSTOM)
  {
    options.SetChangeColours(m_tColours);
    if (pFrame != nullptr)
      pFrame->ReloadChangeColours();
  }
  // An unchanged scheme is neither written nor reloaded. The frame is told only after the store
  // holds the new value.
  if (nScheme != options.GetChangeColourScheme())
  {
    options.SetChangeColourScheme(nScheme);
    if (pFrame != nullptr)
      pFrame->ReloadChangeColours();
  }
  return true;
}

bool COptionsPropSheetChangeColourPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, 4, 7, VCM::CString());
  return true;
}

} // namespace VWX
} // namespace KOLVEX
