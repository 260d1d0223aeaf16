#include "VWXMIMEAppsPropSheetGenPg.h"

#include "VROMIMEAppConfig.h"
#include "VWXMIMEAppsPropSheet.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/valgen.h>
#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t HIGHLIGHTING_KEY[] = L"SyntaxHighlighting";

wxComboBox* HighlightChoice(wxWindow* pPage)
{
  return wxDynamicCast(pPage->FindWindow(XRCID("cmbHighlight")), wxComboBox);
}

wxCheckBox* ServerHighlighting(wxWindow* pPage)
{
  return wxDynamicCast(pPage->FindWindow(XRCID("chkServerHighlighting")), wxCheckBox);
}

} // namespace

CMIMEAppsPropSheetGenPg::CMIMEAppsPropSheetGenPg(CMIMEAppsPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, L"FileTypeGeneralPg"), m_pSheet(pSheet),
    m_strType(pSheet->GetInitialFilter().strType), m_strSubtype(pSheet->GetInitialFilter().strSubType),
    m_strExtension(pSheet->GetInitialFilter().strExtension), m_bFormatXML(false),
    m_eSyntaxHighlighting(VRO::shDetect), m_bServerHighlighting(true)
{
}

void CMIMEAppsPropSheetGenPg::InitialiseResources()
{
  const VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = m_pSheet->GetInitialFilter();
  m_strPreProcessCmd = config.GetDiffPreProcessCmd(filter);
  m_bFormatXML = config.FormatXML(filter);
  m_bServerHighlighting = !config.GetSyntaxHighlighting(filter, m_eSyntaxHighlighting);
  // A value outside the list names no row: the entry still has a choice
  // of its own, shown as Detect rather than as none.
  if (m_bServerHighlighting && config.HasSyntaxHighlighting(filter))
  {
    m_bServerHighlighting = false;
    m_eSyntaxHighlighting = VRO::shDetect;
  }
}

void CMIMEAppsPropSheetGenPg::OnCreateControls()
{
  InitialiseResources();
  if (wxWindow* pType = FindWindow(XRCID("cmbType")))
    pType->SetValidator(wxGenericValidator(&m_strType));
  const struct
  {
    const char* pszName;
    VCM::CString* pstrValue;
  } aTexts[] = {{"edtSubtype", &m_strSubtype}, {"edtExtension", &m_strExtension}, {"edtPreprocess", &m_strPreProcessCmd}};
  for (const auto& text : aTexts)
    if (wxWindow* pCtrl = FindWindow(XRCID(text.pszName)))
      pCtrl->SetValidator(wxTextValidator(wxFILTER_ASCII, text.pstrValue));
  if (wxWindow* pXml = FindWindow(XRCID("chkPrettifyXml")))
    pXml->SetValidator(wxGenericValidator(&m_bFormatXML));
  if (wxCheckBox* pServer = ServerHighlighting(this))
    pServer->SetValidator(wxGenericValidator(&m_bServerHighlighting));
  // Bound here: resource ids are handed out again when the resources are
  // reloaded, so a table made at start-up could hold stale ones.
  Bind(wxEVT_CHECKBOX, &CMIMEAppsPropSheetGenPg::OnServerHighlighting, this, XRCID("chkServerHighlighting"));
  if (wxComboBox* pChoice = HighlightChoice(this))
  {
    pChoice->SetSelection(static_cast<int>(m_eSyntaxHighlighting));
    pChoice->Enable(!m_bServerHighlighting);
  }
}

void CMIMEAppsPropSheetGenPg::EnableHighlightChoice()
{
  wxCheckBox* pServer = ServerHighlighting(this);
  wxComboBox* pChoice = HighlightChoice(this);
  if (pServer != nullptr && pChoice != nullptr)
    pChoice->Enable(!pServer->GetValue());
}

void CMIMEAppsPropSheetGenPg::OnServerHighlighting(wxCommandEvent& /*event*/)
{
  EnableHighlightChoice();
}

bool CMIMEAppsPropSheetGenPg::GetSyntaxHighlighting(VRO::TSyntaxHighlighting& eValue, VRO::CMIMEAppConfig& config,
                                                    VRO::TMIMEAppFilter& filter)
{
  wxCheckBox* pServer = ServerHighlighting(this);
  wxComboBox* pChoice = HighlightChoice(this);
  if (pServer != nullptr ? pServer->GetValue() : m_bServerHighlighting)
    return config.DeleteEntry(filter, HIGHLIGHTING_KEY);
  // No row chosen is no language: never a negative value into the file.
  const int nRow = pChoice != nullptr ? pChoice->GetSelection() : static_cast<int>(m_eSyntaxHighlighting);
  eValue = nRow < 0 ? VRO::shDetect : static_cast<VRO::TSyntaxHighlighting>(nRow);
  return config.SetSyntaxHighlighting(filter, eValue);
}

} // namespace VWX
} // namespace KOLVEX
