/*
 * Edits the styles of the four kinds of item as a working copy. InitialiseResources fills
 * m_nScheme and m_aStyles from the store, the scheme list and the four style dialogs change them,
 * and ShowStyles puts them into the previews. Apart from the fallback to the default scheme
 * nothing is stored here; the values are handed out through GetScheme and GetFonts.
 */
#include "VWCOptionsFontPg.h"

#include "VROCompareSchemes.h"
#include "VROOptionsConfig.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextPreviewCtrl.h"
#include "VWXWindow.h"

#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWC {

namespace {

const int CUSTOM_SCHEME = 0;
const int DEFAULT_SCHEME = 1;
const int PREVIEW_POINTS = 10;

struct TStyleRow
{
  const wchar_t* pszPlaceholder;
  const wchar_t* pszPreview;
  const wchar_t* pszTitle;
  const wchar_t* pszSample;
};

// Indexed by TStyle, as are m_aStyles and m_apPreviews, so the rows must keep the order of the
// enum.
const TStyleRow STYLE_ROWS[COptionsFontPg::styleCount] = {
  {L"wndPreviewMatchingFont", L"Matching Items", L"Select Matching Items Fonts and Colours", L"Matching Items"},
  {L"wndPreviewModifiedFont", L"Changed Items", L"Select Changed Items Fonts and Colours", L"Changed Text"},
  {L"wndPreviewAddedFont", L"Added Items", L"Select Added Items Fonts and Colours", L"Added Items"},
  {L"wndPreviewDeletedFont", L"Missing Items", L"Select Missing Items Fonts and Colours", L"Missing Text"},
};

// The position in this list is the scheme number that gets stored, with Custom at 0; the cases of
// BuiltIn follow the same numbering, so a new name belongs at the end.
const wchar_t* const SCHEME_NAMES[] = {L"Custom", L"Default", L"Classic", L"Gray"};

const VRO::TCompareFonts& BuiltIn(int nScheme)
{
  switch (nScheme)
  {
  case 2: return VRO::s_tCompClassicFontsScheme;
  case 3: return VRO::s_tCompGrayFontsScheme;
  default: return VRO::s_tCompDefaultFontsScheme;
  }
}

} // namespace


COptionsFontPg::COptionsFontPg(VWX::CPropertySheetBase* pSheet)
  : VWX::CPropertySheetPageBase(pSheet, L"CompareFontsPreviewPg"), m_apPreviews(), m_pSchemes(nullptr),
    m_nScheme(DEFAULT_SCHEME)
{
  // A page never shown still stores its scheme at OK: the stored one.
  SetStyles(VRO::s_tCompDefaultFontsScheme);
  InitialiseResources();
  // Bound here, not in a static table: a resource name's id is given when
  // it is first asked for after the resources were loaded, and an
  // application started again in the same process gives new ones.
  Bind(wxEVT_BUTTON, &COptionsFontPg::OnSelectMatchingFonts, this, XRCID("btnSelectMatchingFont"));
  Bind(wxEVT_BUTTON, &COptionsFontPg::OnSelectModifiedFonts, this, XRCID("btnSelectModifiedFont"));
  Bind(wxEVT_BUTTON, &COptionsFontPg::OnSelectAddedFonts, this, XRCID("btnSelectAddedFont"));
  Bind(wxEVT_BUTTON, &COptionsFontPg::OnSelectDeletedFonts, this, XRCID("btnSelectDeletedFont"));
  Bind(wxEVT_CHOICE, &COptionsFontPg::OnSelectScheme, this, XRCID("cmbSchemes"));
}

void COptionsFontPg::SetStyles(const VRO::TCompareFonts& fonts)
{
  m_aStyles[styleMatching] = fonts.Matching;
  m_aStyles[styleChanged] = fonts.Changed;
  m_aStyles[styleAdded] = fonts.Added;
  m_aStyles[styleMissing] = fonts.Missing;
}

VRO::TCompareFonts COptionsFontPg::GetFonts() const
{
  return VRO::TCompareFonts(m_aStyles[styleMatching], m_aStyles[styleChanged], m_aStyles[styleAdded],
                            m_aStyles[styleMissing]);
}

const wchar_t* COptionsFontPg::DialogTitle(TStyle eStyle)
{
  return STYLE_ROWS[eStyle].pszTitle;
}

const wchar_t* COptionsFontPg::DialogSample(TStyle eStyle)
{
  return STYLE_ROWS[eStyle].pszSample;
}

void COptionsFontPg::InitialiseResources()
{
  const wxFont tGui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  VRO::COptionsConfig options;
  m_nScheme = options.GetCompareFontsScheme();
  VRO::TCompareFonts fonts = VRO::s_tCompDefaultFontsScheme;
  if (options.GetCompareFonts(fonts, tGui.GetStyle(), tGui.GetWeight(), VCM::CString(tGui.GetFaceName()),
                              tGui.GetUnderlined()))
    SetStyles(fonts);
  else
  {
    // After a failed read the default scheme is stored and the read is tried once more. The second
    // result is not tested; the styles are taken from fonts as it then stands.
    m_nScheme = DEFAULT_SCHEME;
    options.SetCompareFontsScheme(DEFAULT_SCHEME);
    options.GetCompareFonts(fonts, tGui.GetStyle(), tGui.GetWeight(), VCM::CString(tGui.GetFaceName()),
                            tGui.GetUnderlined());
    SetStyles(fonts);
  }
}

void COptionsFontPg::OnCreateControls()
{
  // Read again although the constructor has done so: the controls start from what the store holds
  // at the moment they are made.
  InitialiseResources();
  for (int n = 0; n < styleCount; ++n)
  {
    m_apPreviews[n] = new VWX::CTextPreviewCtrl(this, STYLE_ROWS[n].pszPreview, wxDefaultPosition, wxDefaultSize);
    VWX::CWindow::AttachCtrl(STYLE_ROWS[n].pszPlaceholder, m_apPreviews[n]);
  }
  ShowStyles();
  // Without this control in the resource m_pSchemes stays null, which the handlers test before
  // they use it.
  m_pSchemes = dynamic_cast<wxChoice*>(FindWindow(L"cmbSchemes"));
  if (m_pSchemes == nullptr)
    return;
  for (const wchar_t* pszName : SCHEME_NAMES)
    m_pSchemes->Append(pszName);
  // The selection is an index into the entries, so they have to be appended first.
  m_pSchemes->SetSelection(m_nScheme);
}

void COptionsFontPg::ShowStyles()
{
  for (int n = 0; n < styleCount; ++n)
    if (m_apPreviews[n] != nullptr)
      m_apPreviews[n]->SetDetails(m_aStyles[n], PREVIEW_POINTS);
}

// A built-in scheme takes the system's GUI font over its colours, as the
// trees paint it.
void COptionsFontPg::OnSelectScheme(wxCommandEvent& event)
{
  m_nScheme = event.GetSelection();
  // Custom keeps the styles now on show, which become the starting point for changes by hand.
  if (m_nScheme == CUSTOM_SCHEME)
    return;
  // A selection of -1, nothing chosen, or one past the names becomes Default, both in the member
  // and in the list, so the number kept matches a scheme with a name.
  if (m_nScheme < 0 || m_nScheme >= static_cast<int>(WXSIZEOF(SCHEME_NAMES)))
  {
    m_nScheme = DEFAULT_SCHEME;
    if (m_pSchemes != nullptr)
      m_pSchemes->SetSelection(DEFAULT_SCHEME);
  }
  SetStyles(BuiltIn(m_nScheme));
  const wxFont tGui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  for (VRO::CFontsInfo& style : m_aStyles)
    style.SetFont(tGui.GetStyle(), tGui.GetWeight(), tGui.GetUnderlined(), VCM::CString(tGui.GetFaceName()));
  ShowStyles();
}

void COptionsFontPg::SelectStyle(TStyle eStyle)
{
  VWX::CTextFontSelDlg dialog(this, STYLE_ROWS[eStyle].pszTitle, STYLE_ROWS[eStyle].pszSample, m_aStyles[eStyle],
                              PREVIEW_POINTS);
  // Cancelling leaves the style, its preview and the scheme as they were.
  if (dialog.ShowModal() != wxID_OK)
    return;
  m_aStyles[eStyle] = dialog.GetFonts();
  if (m_apPreviews[eStyle] != nullptr)
    m_apPreviews[eStyle]->SetDetails(m_aStyles[eStyle], PREVIEW_POINTS);
  // With one style replaced, the set may no longer be that of a built-in scheme. SetSelection on a
  // wxChoice sends no event, so OnSelectScheme does not run from here.
  m_nScheme = CUSTOM_SCHEME;
  if (m_pSchemes != nullptr)
    m_pSchemes->SetSelection(CUSTOM_SCHEME);
}

void COptionsFontPg::OnSelectMatchingFonts(wxCommandEvent&)
{
  SelectStyle(styleMatching);
}

void COptionsFontPg::OnSelectModifiedFonts(wxCommandEvent&)
{
  SelectStyle(styleChanged);
}

void COptionsFontPg::OnSelectAddedFonts(wxCommandEvent&)
{
  SelectStyle(styleAdded);
}

void COptionsFontPg::OnSelectDeletedFonts(wxCommandEvent&)
{
  SelectStyle(styleMissing);
}

} // namespace VWC
} // namespace KOLVEX
