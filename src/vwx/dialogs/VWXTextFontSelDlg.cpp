#include "VWXTextFontSelDlg.h"

#include "VWXTextPreviewCtrl.h"
#include "VWXWindow.h"

#include <wx/checkbox.h>
#include <wx/colourdata.h>
#include <wx/colordlg.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const unsigned char OPAQUE = 255;

const int OLD_WEIGHT_NORMAL = 90;
const int OLD_WEIGHT_LIGHT = 91;
const int OLD_WEIGHT_BOLD = 92;

wxCheckBox* HatchBox(wxWindow* pDialog)
{
  return wxDynamicCast(pDialog->FindWindow(XRCID("chkCrosshatchBackground")), wxCheckBox);
}

} // namespace

const wchar_t CTextFontSelDlg::PSZ_RES_ID[] = L"FileTypeFontsSelectDlg";

int CTextFontSelDlg::ToStoredWeight(int nNumericWeight)
{
  if (nNumericWeight >= wxFONTWEIGHT_SEMIBOLD)
    return OLD_WEIGHT_BOLD;
  if (nNumericWeight <= wxFONTWEIGHT_LIGHT)
    return OLD_WEIGHT_LIGHT;
  return OLD_WEIGHT_NORMAL;
}

CTextFontSelDlg::CTextFontSelDlg(wxWindow* pParent, const VCM::CString& strTitle, const VCM::CString& strPreviewText,
                                 const VRO::CFontsInfo& tFonts, int nPointSize)
  : m_pPreview(nullptr), m_tFonts(tFonts), m_nPointSize(nPointSize)
{
  {
    // The toolkit reports a missing file twice in its own words; the user
    // gets one row that names the dialog.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"Failed to load the dialog resource '%s'", PSZ_RES_ID);
    return;
  }
  BindControls();
  SetTitle(strTitle);
  CreatePreview(strPreviewText);
  if (wxCheckBox* pHatch = HatchBox(this))
    pHatch->SetValue(m_tFonts.GetBrushStyle() == BRUSH_HATCHED);
  Layout();
  Fit();
}

CTextFontSelDlg::~CTextFontSelDlg() {}

void CTextFontSelDlg::BindControls()
{
  // The resource's controls are bound here, not in a static table: their ids
  // are numbered afresh each time the application starts.
  Bind(wxEVT_BUTTON, &CTextFontSelDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CTextFontSelDlg::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_BUTTON, &CTextFontSelDlg::OnSelectTextFont, this, XRCID("btnSelectTextFont"));
  Bind(wxEVT_BUTTON, &CTextFontSelDlg::OnSelectTextColour, this, XRCID("btnSelectTextColour"));
  Bind(wxEVT_BUTTON, &CTextFontSelDlg::OnSelectBackgroundColour, this, XRCID("btnSelectBackgroundColour"));
  Bind(wxEVT_CHECKBOX, &CTextFontSelDlg::OnCheckCrosshatch, this, XRCID("chkCrosshatchBackground"));
}

void CTextFontSelDlg::CreatePreview(const VCM::CString& strPreviewText)
{
  m_pPreview = new CTextPreviewCtrl(this, strPreviewText, wxDefaultPosition, wxDefaultSize);
  CWindow::AttachCtrl(L"wndPreviewFont", m_pPreview);
  m_pPreview->SetDetails(m_tFonts, m_nPointSize);
}

void CTextFontSelDlg::UpdatePreview()
{
  if (m_pPreview != nullptr)
    m_pPreview->SetDetails(m_tFonts, m_nPointSize);
}

void CTextFontSelDlg::OnOK(wxCommandEvent&)
{
  EndModal(wxID_OK);
}

void CTextFontSelDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

void CTextFontSelDlg::OnSelectTextFont(wxCommandEvent&)
{
  const wxFont tInitial(m_nPointSize, wxFONTFAMILY_DEFAULT, static_cast<wxFontStyle>(m_tFonts.GetStyle()),
                        static_cast<wxFontWeight>(m_tFonts.GetWeight()), m_tFonts.IsUnderlined(),
                        m_tFonts.GetFace());
  wxFontData tData;
  tData.SetInitialFont(tInitial);
  tData.EnableEffects(false);
  tData.SetRange(m_nPointSize, m_nPointSize);
  if (!ChooseFont(tData))
    return;
  const wxFont tChosen = tData.GetChosenFont();
  if (!tChosen.IsOk())
    return;
  m_tFonts.SetFont(tChosen.GetStyle(), ToStoredWeight(tChosen.GetNumericWeight()), tChosen.GetUnderlined(),
                   tChosen.GetFaceName());
  UpdatePreview();
}

bool CTextFontSelDlg::SelectColour(const VRO::CColour& tStart, VRO::CColour& tChosen)
{
  wxColourData tData;
  tData.SetColour(wxColour(tStart.Red(), tStart.Green(), tStart.Blue(), OPAQUE));
  if (!ChooseColour(tData))
    return false;
  const wxColour tColour = tData.GetColour();
  tChosen = VRO::CColour(tColour.Red(), tColour.Green(), tColour.Blue());
  return true;
}

void CTextFontSelDlg::OnSelectTextColour(wxCommandEvent&)
{
  VRO::CColour tChosen;
  if (!SelectColour(m_tFonts.GetTextColour(), tChosen))
    return;
  m_tFonts.SetTextColour(tChosen);
  UpdatePreview();
}

void CTextFontSelDlg::OnSelectBackgroundColour(wxCommandEvent&)
{
  VRO::CColour tChosen;
  if (!SelectColour(m_tFonts.GetBackgroundColour(), tChosen))
    return;
  m_tFonts.SetBackgroundColour(tChosen);
  UpdatePreview();
}

void CTextFontSelDlg::OnCheckCrosshatch(wxCommandEvent& event)
{
  m_tFonts.SetBrushStyle(event.IsChecked() ? BRUSH_HATCHED : BRUSH_PLAIN);
  UpdatePreview();
}

bool CTextFontSelDlg::ChooseFont(wxFontData& tData)
{
  wxFontDialog tDialog(this, tData);
  if (tDialog.ShowModal() != wxID_OK)
    return false;
  tData = tDialog.GetFontData();
  return true;
}

bool CTextFontSelDlg::ChooseColour(wxColourData& tData)
{
  wxColourDialog tDialog(this, &tData);
  if (tDialog.ShowModal() != wxID_OK)
    return false;
  tData = tDialog.GetColourData();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
