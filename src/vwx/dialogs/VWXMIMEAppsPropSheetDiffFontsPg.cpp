#include "VWXMIMEAppsPropSheetDiffFontsPg.h"

#include "VROFontsScheme.h"
#include "VROMIMEAppConfig.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextPreviewCtrl.h"
#include "VWXWindow.h"

#include <wx/choice.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// One row of the page: the preview's text and placeholder, the button,
// and the style dialog's title and sample. The dialog names some styles
// otherwise than their previews do.
struct TRowText
{
  const wchar_t* pszCaption;
  const wchar_t* pszPlaceholder;
  const char* pszButton;
  const wchar_t* pszTitle;
  const wchar_t* pszSample;
};

const TRowText ROWS[CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT] = {
  {L"Matching Text", L"wndPreviewMatchingFont", "btnSelectMatchingFont", L"Select Matching Text Fonts and Colours",
   L"Matching Text"},
  {L"Modified Text", L"wndPreviewModifiedFont", "btnSelectModifiedFont", L"Select Modifed Text Fonts and Colours",
   L"Modified Text"},
  {L"Added Text", L"wndPreviewAddedFont", "btnSelectAddedFont", L"Select Inserted Text Fonts and Colours",
   L"Inserted Text"},
  {L"Deleted Text", L"wndPreviewDeletedFont", "btnSelectDeletedFont", L"Select Deleted Text Fonts and Colours",
   L"Deleted Text"},
  {L"Missing Line", L"wndPreviewMissingFont", "btnSelectMissingFont", L"Select Missing Lines Fonts and Colours",
   L"Missing Lines"},
  {L"Conflict Line", L"wndPreviewConflictFont", "btnSelectConflictFont", L"Select Conflict Lines Fonts and Colours",
   L"Conflict Lines"},
  {L"Intra-Line Matching Text", L"wndPreviewIntraMatchingFont", "btnSelectIntraMatchingFont",
   L"Select Intra-Line Matching Text Fonts and Colours", L"Intra-Line Matching Text"},
  {L"Intra-Line Modified Text", L"wndPreviewIntraModifiedFont", "btnSelectIntraModifiedFont",
   L"Select Intra-Line Modified Text Fonts and Colours", L"Intra-Line Modified Text"},
  {L"Selected Text", L"wndPreviewSelectedFont", "btnSelectSelectedFont", L"Select Selected Text Fonts and Colours",
   L"Selected Text"}};

// The record's entry of each row but the last, which is the selection's.
const VRO::TDiffFonts::TStyle ROW_STYLES[CMIMEAppsPropSheetDiffFontsPg::ROW_SELECTED] = {
  VRO::TDiffFonts::STYLE_MATCHING, VRO::TDiffFonts::STYLE_MODIFIED,       VRO::TDiffFonts::STYLE_INSERTED,
  VRO::TDiffFonts::STYLE_DELETED,  VRO::TDiffFonts::STYLE_MISSING,        VRO::TDiffFonts::STYLE_CONFLICT,
  VRO::TDiffFonts::STYLE_INTRA_MATCHING, VRO::TDiffFonts::STYLE_INTRA_MODIFIED};

const wchar_t* const SCHEME_NAMES[VRO::FONTS_SCHEME_COUNT] = {L"Custom", L"Default", L"Classic", L"Gray", L"Dark"};

// The styles of a built-in scheme; false for a number that names none.
bool BuiltInScheme(int nScheme, VRO::TDiffFonts& fonts)
{
  if (nScheme <= VRO::FONTS_SCHEME_CUSTOM || nScheme >= VRO::FONTS_SCHEME_COUNT)
    return false;
  fonts = VRO::CMIMEAppConfig::GetDiffBuiltInFontsScheme(nScheme);
  return true;
}

} // namespace

CMIMEAppsPropSheetDiffFontsPg::CMIMEAppsPropSheetDiffFontsPg(CPropertySheetBase* pSheet,
                                                             const VRO::TMIMEAppFilter& filter)
  : CPropertySheetPageBase(pSheet, L"FileTypeFontsPreviewPg"), m_filter(filter), m_apPreviews(), m_pSchemes(nullptr),
    m_nScheme(VRO::FONTS_SCHEME_DEFAULT)
{
}

// A custom scheme without stored styles, and a number no scheme has, show
// as the default scheme, which is what the diff views paint them with.
void CMIMEAppsPropSheetDiffFontsPg::InitialiseResources()
{
  const VRO::CMIMEAppConfig config;
  m_nScheme = config.GetMIMEDiffFontsScheme(m_filter);
  if (m_nScheme == VRO::FONTS_SCHEME_CUSTOM)
  {
    if (config.GetMIMEDiffFonts(m_filter, m_tFonts))
      return;
    m_nScheme = VRO::FONTS_SCHEME_DEFAULT;
  }
  if (!BuiltInScheme(m_nScheme, m_tFonts))
  {
    m_nScheme = VRO::FONTS_SCHEME_DEFAULT;
    BuiltInScheme(m_nScheme, m_tFonts);
  }
}

void CMIMEAppsPropSheetDiffFontsPg::OnCreateControls()
{
  InitialiseResources();
  for (int i = 0; i < ROW_COUNT; ++i)
  {
    m_apPreviews[i] = new CTextPreviewCtrl(this, ROWS[i].pszCaption, wxDefaultPosition, wxDefaultSize);
    CWindow::AttachCtrl(ROWS[i].pszPlaceholder, m_apPreviews[i]);
  }
  UpdatePreviews();
  BindControls();
  m_pSchemes = dynamic_cast<wxChoice*>(FindWindow(L"cmbSchemes"));
  if (m_pSchemes == nullptr)
    return;
  for (const wchar_t* pszName : SCHEME_NAMES)
    m_pSchemes->Append(pszName);
  m_pSchemes->SetSelection(m_nScheme);
}

// The resource's controls are bound here, not in a static table: their ids
// are numbered afresh each time the application starts.
void CMIMEAppsPropSheetDiffFontsPg::BindControls()
{
  typedef void (CMIMEAppsPropSheetDiffFontsPg::*THandler)(wxCommandEvent&);
  const THandler aHandlers[ROW_COUNT] = {&CMIMEAppsPropSheetDiffFontsPg::OnSelectMatchingFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectModifiedFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectAddedFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectDeletedFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectMissingFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectConflictFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectIntraMatchingFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectIntraModifiedFonts,
                                         &CMIMEAppsPropSheetDiffFontsPg::OnSelectSelectedFonts};
  for (int i = 0; i < ROW_COUNT; ++i)
    Bind(wxEVT_BUTTON, aHandlers[i], this, XRCID(ROWS[i].pszButton));
  Bind(wxEVT_CHOICE, &CMIMEAppsPropSheetDiffFontsPg::OnSelectScheme, this, XRCID("cmbSchemes"));
}

VRO::CFontsInfo& CMIMEAppsPropSheetDiffFontsPg::Style(TRow nRow)
{
  if (nRow == ROW_SELECTED)
    return m_tFonts.tSelected;
  return m_tFonts.aStyles[ROW_STYLES[nRow]];
}

void CMIMEAppsPropSheetDiffFontsPg::UpdatePreviews()
{
  for (int i = 0; i < ROW_COUNT; ++i)
    if (m_apPreviews[i] != nullptr)
      m_apPreviews[i]->SetDetails(Style(static_cast<TRow>(i)), PREVIEW_POINT_SIZE);
}

bool CMIMEAppsPropSheetDiffFontsPg::Store(VRO::CMIMEAppConfig& config) const
{
  if (!config.SetMIMEDiffFontsScheme(m_filter, m_nScheme))
    return false;
  return m_nScheme != VRO::FONTS_SCHEME_CUSTOM || config.SetMIMEDiffFonts(m_filter, m_tFonts);
}

// Custom keeps what is shown; a built-in scheme replaces every style,
// custom edits included.
void CMIMEAppsPropSheetDiffFontsPg::OnSelectScheme(wxCommandEvent& event)
{
  m_nScheme = event.GetSelection();
  if (m_nScheme == VRO::FONTS_SCHEME_CUSTOM)
    return;
  if (!BuiltInScheme(m_nScheme, m_tFonts))
  {
    m_nScheme = VRO::FONTS_SCHEME_DEFAULT;
    BuiltInScheme(m_nScheme, m_tFonts);
    if (m_pSchemes != nullptr)
      m_pSchemes->SetSelection(m_nScheme);
  }
  UpdatePreviews();
}

void CMIMEAppsPropSheetDiffFontsPg::SelectStyle(TRow nRow)
{
  VRO::CFontsInfo& style = Style(nRow);
  CTextFontSelDlg tDialog(this, ROWS[nRow].pszTitle, ROWS[nRow].pszSample, style, PREVIEW_POINT_SIZE);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  style = tDialog.GetFonts();
  m_apPreviews[nRow]->SetDetails(style, PREVIEW_POINT_SIZE);
  m_nScheme = VRO::FONTS_SCHEME_CUSTOM;
  if (m_pSchemes != nullptr)
    m_pSchemes->SetSelection(m_nScheme);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectMatchingFonts(wxCommandEvent&)
{
  SelectStyle(ROW_MATCHING);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectModifiedFonts(wxCommandEvent&)
{
  SelectStyle(ROW_MODIFIED);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectAddedFonts(wxCommandEvent&)
{
  SelectStyle(ROW_ADDED);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectDeletedFonts(wxCommandEvent&)
{
  SelectStyle(ROW_DELETED);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectMissingFonts(wxCommandEvent&)
{
  SelectStyle(ROW_MISSING);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectConflictFonts(wxCommandEvent&)
{
  SelectStyle(ROW_CONFLICT);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectIntraMatchingFonts(wxCommandEvent&)
{
  SelectStyle(ROW_INTRA_MATCHING);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectIntraModifiedFonts(wxCommandEvent&)
{
  SelectStyle(ROW_INTRA_MODIFIED);
}

void CMIMEAppsPropSheetDiffFontsPg::OnSelectSelectedFonts(wxCommandEvent&)
{
  SelectStyle(ROW_SELECTED);
}

} // namespace VWX
} // namespace KOLVEX
