#include "VWXMIMEAppsPropSheetDiffOptionsPg.h"

#include "VROMIMEAppConfig.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWX {

CMIMEAppsPropSheetDiffOptionsPg::CMIMEAppsPropSheetDiffOptionsPg(CPropertySheetBase* pSheet,
                                                                 const VRO::TMIMEAppFilter& filter)
  : CPropertySheetPageBase(pSheet, L"FileTypeDiffOptionsPg"), m_filter(filter), m_bShowLineNo(false),
    m_bShowWhitespace(false), m_bIgnoreWhitespace(false), m_bIgnoreCase(false), m_bInsertSpaces(true)
{
}

void CMIMEAppsPropSheetDiffOptionsPg::InitialiseResources()
{
  const VRO::CMIMEAppConfig config;
  m_bShowLineNo = config.ShowMIMELineNo(m_filter);
  m_bShowWhitespace = config.ShowMIMEWhitespace(m_filter);
  m_bIgnoreWhitespace = config.IgnoreMIMEWhitespace(m_filter);
  m_bIgnoreCase = config.IgnoreMIMECase(m_filter);
  m_bInsertSpaces = config.InsertTabSpaces(m_filter);
  m_strTabSize = wxString::Format(L"%d", config.GetMIMETabSize(m_filter));
  m_strIntraLinePercent = wxString::Format(L"%d", config.GetMIMEIntraLinePercent(m_filter));
}

void CMIMEAppsPropSheetDiffOptionsPg::OnCreateControls()
{
  InitialiseResources();
  const struct
  {
    const wchar_t* pszName;
    bool* pbValue;
  } aChecks[] = {{L"chkShowLineNo", &m_bShowLineNo},
                 {L"chkShowWhitespace", &m_bShowWhitespace},
                 {L"chkIgnoreWhitespace", &m_bIgnoreWhitespace},
                 {L"chkIgnoreCase", &m_bIgnoreCase},
                 {L"chkInsertSpaces", &m_bInsertSpaces}};
  for (const auto& check : aChecks)
    if (wxWindow* pCtrl = FindWindow(check.pszName))
      pCtrl->SetValidator(wxGenericValidator(check.pbValue));
  const struct
  {
    const wchar_t* pszName;
    VCM::CString* pstrValue;
  } aTexts[] = {{L"edtTabSize", &m_strTabSize}, {L"edtIntralinePercent", &m_strIntraLinePercent}};
  for (const auto& text : aTexts)
    if (wxWindow* pCtrl = FindWindow(text.pszName))
      pCtrl->SetValidator(wxTextValidator(wxFILTER_NUMERIC, text.pstrValue));
}

bool CMIMEAppsPropSheetDiffOptionsPg::Store(VRO::CMIMEAppConfig& config) const
{
  return config.SetShowMIMELineNo(m_filter, m_bShowLineNo) &&
         config.SetShowMIMEWhitespace(m_filter, m_bShowWhitespace) &&
         config.SetIgnoreMIMEWhitespace(m_filter, m_bIgnoreWhitespace) &&
         config.SetIgnoreMIMECase(m_filter, m_bIgnoreCase) && config.SetInsertTabSpaces(m_filter, m_bInsertSpaces) &&
         config.SetMIMETabSize(m_filter, wxAtoi(m_strTabSize)) &&
         config.SetMIMEIntraLinePercent(m_filter, wxAtoi(m_strIntraLinePercent));
}

} // namespace VWX
} // namespace KOLVEX
