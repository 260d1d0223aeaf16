#include "VWXMIMEAppsPropSheetMergeFontsPg.h"

#include "VROMIMEAppConfig.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int DEFAULT_SCHEME = 1;
const int ROW_GAP = 6;
const int COLUMN_GAP = 10;
const wchar_t* const COLOUR_LABELS[VRO::TMergeFonts::COLOUR_COUNT] = {L"Base", L"File 1", L"File 2", L"File 1 and 2",
                                                                      L"Conflict"};

} // namespace

CMIMEAppsPropSheetMergeFontsPg::CMIMEAppsPropSheetMergeFontsPg(CPropertySheetBase* pSheet,
                                                               const VRO::TMIMEAppFilter& filter)
  : CPropertySheetPageBase(pSheet),
    m_filter(filter),
    m_nScheme(DEFAULT_SCHEME),
    m_tFonts(VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme()),
    m_apPickers()
{
  // What the merge view paints with: a scheme other than custom, or custom
  // colours that do not read, show the default.
  const VRO::CMIMEAppConfig config;
  m_nScheme = config.GetMIMEMergeFontsScheme(m_filter) == 0 ? 0 : DEFAULT_SCHEME;
  if (m_nScheme != 0 || !config.GetMIMEMergeFonts(m_filter, m_tFonts))
    m_tFonts = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
}

void CMIMEAppsPropSheetMergeFontsPg::OnCreateControls(wxSizer* pSizer)
{
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  pRow->Add(new wxStaticText(this, wxID_ANY, L"Scheme:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, COLUMN_GAP);
  const wxString aSchemes[] = {L"Custom", L"Default"};
  wxChoice* pChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, aSchemes, 0,
                                   wxGenericValidator(&m_nScheme), L"cmbMergeSchemes");
  pRow->Add(pChoice, 0, wxALIGN_CENTER_VERTICAL);
  pSizer->Add(pRow, 0, wxBOTTOM, COLUMN_GAP);
  wxFlexGridSizer* pGrid = new wxFlexGridSizer(2, ROW_GAP, COLUMN_GAP);
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
  {
    const VRO::CColour& colour = m_tFonts.aColours[i];
    m_apPickers[i] = new wxColourPickerCtrl(this, wxID_ANY, wxColour(colour.Red(), colour.Green(), colour.Blue()),
                                            wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE, wxDefaultValidator,
                                            wxString::Format(L"clrMerge%d", i));
    pGrid->Add(m_apPickers[i], 0, wxALIGN_CENTER_VERTICAL);
    pGrid->Add(new wxStaticText(this, wxID_ANY, COLOUR_LABELS[i]), 0, wxALIGN_CENTER_VERTICAL);
  }
  pSizer->Add(pGrid);
}

bool CMIMEAppsPropSheetMergeFontsPg::OnOk()
{
  for (int i = 0; i < VRO::TMergeFonts::COLOUR_COUNT; ++i)
  {
    if (m_apPickers[i] == nullptr)
      continue;
    const wxColour colour = m_apPickers[i]->GetColour();
    m_tFonts.aColours[i] = VRO::CColour(colour.Red(), colour.Green(), colour.Blue());
  }
  return true;
}

} // namespace VWX
} // namespace KOLVEX
