/*
 * Edits the merge view's font and line backgrounds for one file type on a working copy held in the
 * page. Creating the controls loads that copy first and then builds previews, handlers and the
 * scheme choice from it. Each later change goes into m_tFonts, is painted from there and sets
 * m_nScheme; the choice control only follows that number. Nothing here writes to the store until
 * the caller hands a config object to Store.
 */
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"

#include "VROFontsScheme.h"
#include "VROMIMEAppConfig.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextPreviewCtrl.h"
#include "VWXWindow.h"

#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/fontdlg.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Full alpha for wxColour, whose channels run from 0 to 255; the page reads and writes its colours
// by red, green and blue alone.
const unsigned char OPAQUE = 255;

// Ties one colour index to its preview's caption, the placeholder the preview fills in the
// resource and the button that changes the colour.
struct TRowText
{
  const wchar_t* pszCaption;
  const wchar_t* pszPlaceholder;
  const char* pszButton;
};

// By the record's colour index: base, file 1, file 2, files 1 and 2,
// conflict.
const TRowText ROWS[VRO::TMergeFonts::COLOUR_COUNT] = {
  {L"Base Text", L"wndPreviewBaseFont", "btnSelectBaseFont"},
  {L"File 1 Text", L"wndPreviewFile1Font", "btnSelectFile1Font"},
  {L"File 2 Text", L"wndPreviewFile2Font", "btnSelectFile2Font"},
  {L"File 1 & 2 Text", L"wndPreviewFile12Font", "btnSelectFile12Font"},
  {L"Conflict Text", L"wndPreviewConflictFont", "btnSelectConflictFont"}};

// The position is the scheme number: the choice's selection index goes straight into m_nScheme, 0
// for Custom and 1 for Default. Reordering or inserting names would change which scheme a
// selection stores.
const wchar_t* const SCHEME_NAMES[] = {L"Custom", L"Default"};

} // namespace

// The preview pointers start as null, so UpdatePreview can tell that the controls are not made
// yet. The scheme set here only holds until OnCreateControls reads the store.
CMIMEAppsPropSheetMergeFontsPg::CMIMEAppsPropSheetMergeFontsPg(CPropertySheetBase* pSheet,
                                                               const VRO::TMIMEAppFilter& filter)
  : CPropertySheetPageBase(pSheet, L"FileTypeMergeFontsPreviewPg"), m_filter(filter), m_apPreviews(),
    m_pSchemes(nullptr), m_nScheme(VRO::FONTS_SCHEME_DEFAULT)
{
}

// Custom colours that do not read whole, and any scheme but custom, show
// as the default scheme, which is what the merge view paints them with.
void CMIMEAppsPropSheetMergeFontsPg::InitialiseResources()
{
  const VRO::CMIMEAppConfig config;
  m_nScheme = config.GetMIMEMergeFontsScheme(m_filter);
  // The styles are read only for the custom scheme. If that read fails, control falls through and
  // the defaults below replace whatever it left in m_tFonts.
  if (m_nScheme == VRO::FONTS_SCHEME_CUSTOM && config.GetMIMEMergeFonts(m_filter, m_tFonts))
    return;
  // Number and styles change together, so that GetScheme, GetFonts and Store agree with what the
  // previews show.
  m_nScheme = VRO::FONTS_SCHEME_DEFAULT;
  m_tFonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
}

// The order matters: the previews paint from m_tFonts, so the store is read first, and they must
// exist before UpdatePreviewCtrls has anything to paint.
void CMIMEAppsPropSheetMergeFontsPg::OnCreateControls()
{
  InitialiseResources();
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
  {
    // The preview is created as a child window of the page, and wxWidgets deletes children with
    // their parent; the array only points to it.
    m_apPreviews[i] = new CTextPreviewCtrl(this, ROWS[i].pszCaption, wxDefaultPosition, wxDefaultSize);
    CWindow::AttachCtrl(ROWS[i].pszPlaceholder, m_apPreviews[i]);
  }
  UpdatePreviewCtrls();
  BindControls();
  // The cast gives null when the control is missing or is no wxChoice. The page then still works
  // without a scheme list, which is why later uses of m_pSchemes test it.
  m_pSchemes = dynamic_cast<wxChoice*>(FindWindow(L"cmbSchemes"));
  if (m_pSchemes == nullptr)
    return;
  for (const wchar_t* pszName : SCHEME_NAMES)
    m_pSchemes->Append(pszName);
  // The names must be in the list before one can be selected. SetSelection sends no wxEVT_CHOICE,
  // so showing the loaded scheme does not run OnSelectScheme.
  m_pSchemes->SetSelection(m_nScheme);
}

// The resource's controls are bound here, not in a static table: their ids
// are numbered afresh each time the application starts.
void CMIMEAppsPropSheetMergeFontsPg::BindControls()
{
  typedef void (CMIMEAppsPropSheetMergeFontsPg::*THandler)(wxCommandEvent&);
  // In the same colour order as ROWS, since one index picks from both: index 2 joins
  // btnSelectFile2Font to OnSelectFile2Fonts. A new colour needs its entry at the same place in
  // both tables.
  const THandler aHandlers[VRO::TMergeFonts::COLOUR_COUNT] = {
    &CMIMEAppsPropSheetMergeFontsPg::OnSelectBaseFonts, &CMIMEAppsPropSheetMergeFontsPg::OnSelectFile1Fonts,
    &CMIMEAppsPropSheetMergeFontsPg::OnSelectFile2Fonts, &CMIMEAppsPropSheetMergeFontsPg::OnSelectFile12Fonts,
    &CMIMEAppsPropSheetMergeFontsPg::OnSelectConflictFonts};
  // Button events travel up from the control to its parents, so the page can catch them by id
  // without holding pointers to the buttons.
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
    Bind(wxEVT_BUTTON, aHandlers[i], this, XRCID(ROWS[i].pszButton));
  Bind(wxEVT_BUTTON, &CMIMEAppsPropSheetMergeFontsPg::OnSelectFont, this, XRCID("btnSelectFont"));
  Bind(wxEVT_CHOICE, &CMIMEAppsPropSheetMergeFontsPg::OnSelectScheme, this, XRCID("cmbSchemes"));
}

// The merge font's own background is never shown: each line takes the
// background of its state.
void CMIMEAppsPropSheetMergeFontsPg::UpdatePreview(int nColour)
{
  // The index is not checked here and must lie from 0 to COLOUR_COUNT - 1.
  if (m_apPreviews[nColour] == nullptr)
    return;
  // The background is set on a copy: m_tFonts.tFont is shared by all the lines and is what Store
  // saves, so it must not pick up one line's colour.
  VRO::CFontsInfo style = m_tFonts.tFont;
  style.SetBackgroundColour(m_tFonts.aColours[nColour]);
  m_apPreviews[nColour]->SetDetails(style, PREVIEW_POINT_SIZE);
}

void CMIMEAppsPropSheetMergeFontsPg::UpdatePreviewCtrls()
{
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
    UpdatePreview(i);
}

bool CMIMEAppsPropSheetMergeFontsPg::Store(VRO::CMIMEAppConfig& config) const
{
  if (!config.SetMIMEMergeFontsScheme(m_filter, m_nScheme))
    return false;
  // For Default the styles are not written and the answer is true; only Custom depends on the
  // second write.
  return m_nScheme != VRO::FONTS_SCHEME_CUSTOM || config.SetMIMEMergeFonts(m_filter, m_tFonts);
}

// Called only after a dialog was accepted and its result stored, so cancelling leaves the scheme
// as it was. Setting the selection raises no event and does not lead back into OnSelectScheme.
void CMIMEAppsPropSheetMergeFontsPg::ChooseCustom()
{
  m_nScheme = VRO::FONTS_SCHEME_CUSTOM;
  if (m_pSchemes != nullptr)
    m_pSchemes->SetSelection(m_nScheme);
}

// Custom keeps what is shown; Default replaces the font and every colour.
void CMIMEAppsPropSheetMergeFontsPg::OnSelectScheme(wxCommandEvent& event)
{
  m_nScheme = event.GetSelection();
  if (m_nScheme == VRO::FONTS_SCHEME_CUSTOM)
    return;
  // Covers a selection that is neither scheme, such as wxNOT_FOUND (-1): both the number and the
  // control go to Default.
  if (m_nScheme != VRO::FONTS_SCHEME_DEFAULT)
  {
    m_nScheme = VRO::FONTS_SCHEME_DEFAULT;
    if (m_pSchemes != nullptr)
      m_pSchemes->SetSelection(m_nScheme);
  }
  // The page's former custom styles are gone after this. Choosing Custom next starts from the
  // defaults.
  m_tFonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  UpdatePreviewCtrls();
}

// The size is the merge view's own, so the dialog offers only the
// previews' size and the chosen size is not kept; the colours are the
// backgrounds' buttons'.
void CMIMEAppsPropSheetMergeFontsPg::OnSelectFont(wxCommandEvent&)
{
  const VRO::CFontsInfo& font = m_tFonts.tFont;
  // Style and weight are held as plain numbers and cast to wxWidgets' enumerations. On the way
  // back the weight passes through ToStoredWeight, because the chosen font is asked for its
  // numeric weight.
  const wxFont tInitial(PREVIEW_POINT_SIZE, wxFONTFAMILY_DEFAULT, static_cast<wxFontStyle>(font.GetStyle()),
                        static_cast<wxFontWeight>(font.GetWeight()), font.IsUnderlined(), font.GetFace());
  wxFontData tData;
  tData.SetInitialFont(tInitial);
  tData.EnableEffects(false);
  tData.SetRange(PREVIEW_POINT_SIZE, PREVIEW_POINT_SIZE);
  wxFontDialog tDialog(this, tData);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const wxFont tChosen = tDialog.GetFontData().GetChosenFont();
  // An invalid wxFont must not be asked for its style or face, so the page keeps the font it had.
  if (!tChosen.IsOk())
    return;
  m_tFonts.tFont.SetFont(tChosen.GetStyle(), CTextFontSelDlg::ToStoredWeight(tChosen.GetNumericWeight()),
                         tChosen.GetUnderlined(), tChosen.GetFaceName());
  // All previews are repainted, because they share the one font.
  UpdatePreviewCtrls();
  ChooseCustom();
}

void CMIMEAppsPropSheetMergeFontsPg::SelectColour(int nColour)
{
  // A reference into m_tFonts, so the assignment after the dialog changes the page's own colour. A
  // cancelled dialog returns before it.
  VRO::CColour& colour = m_tFonts.aColours[nColour];
  wxColourData tData;
  tData.SetColour(wxColour(colour.Red(), colour.Green(), colour.Blue(), OPAQUE));
  wxColourDialog tDialog(this, &tData);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const wxColour tChosen = tDialog.GetColourData().GetColour();
  colour = VRO::CColour(tChosen.Red(), tChosen.Green(), tChosen.Blue());
  UpdatePreview(nColour);
  ChooseCustom();
}

// This handler and the four after it only supply the colour index, as a button's event does not
// carry it.
void CMIMEAppsPropSheetMergeFontsPg::OnSelectBaseFonts(wxCommandEvent&)
{
  SelectColour(VRO::TMergeFonts::COLOUR_BASE);
}

void CMIMEAppsPropSheetMergeFontsPg::OnSelectFile1Fonts(wxCommandEvent&)
{
  SelectColour(VRO::TMergeFonts::COLOUR_FILE1);
}

void CMIMEAppsPropSheetMergeFontsPg::OnSelectFile2Fonts(wxCommandEvent&)
{
  SelectColour(VRO::TMergeFonts::COLOUR_FILE2);
}

void CMIMEAppsPropSheetMergeFontsPg::OnSelectFile12Fonts(wxCommandEvent&)
{
  SelectColour(VRO::TMergeFonts::COLOUR_FILE12);
}

void CMIMEAppsPropSheetMergeFontsPg::OnSelectConflictFonts(wxCommandEvent&)
{
  SelectColour(VRO::TMergeFonts::COLOUR_CONFLICT);
}

} // namespace VWX
} // namespace KOLVEX
