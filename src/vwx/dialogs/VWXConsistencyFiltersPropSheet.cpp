#include "VWXConsistencyFiltersPropSheet.h"

#include "VROOptionsConfig.h"
#include "VWXHelpDefsHelper.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The user guide's page on moving items and choosing files.
const int HELP_CHAPTER = 6;
const int HELP_SECTION = 7;

} // namespace

CConsistencyFiltersPg::CConsistencyFiltersPg(CPropertySheetBase* pSheet, unsigned int nWorkspaceID, bool bInclude)
  : CPropertySheetPageBase(pSheet), m_nWorkspaceID(nWorkspaceID), m_bInclude(bInclude), m_pText(nullptr)
{
}

void CConsistencyFiltersPg::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY,
                               m_bInclude ? L"Files matching any of these patterns are included, one pattern a line:"
                                          : L"Files matching any of these patterns are excluded, one pattern a line:"),
              0, wxBOTTOM, 5);
  m_pText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200),
                           wxTE_MULTILINE | wxHSCROLL);
  VCM::CArray<VCM::CString> aPatterns;
  VRO::COptionsConfig().GetConsistencyFilters(m_nWorkspaceID, m_bInclude, aPatterns);
  wxString strText;
  for (int i = 0; i < aPatterns.GetCount(); ++i)
    strText << aPatterns[i] << L"\n";
  m_pText->SetValue(strText);
  pSizer->Add(m_pText, 1, wxEXPAND);
}

void CConsistencyFiltersPg::DoOk()
{
  VCM::CArray<VCM::CString> aPatterns;
  wxStringTokenizer lines(m_pText->GetValue(), L"\r\n", wxTOKEN_STRTOK);
  while (lines.HasMoreTokens())
  {
    const wxString strLine = lines.GetNextToken().Strip(wxString::both);
    if (!strLine.empty())
      aPatterns.Add(VCM::CString(strLine));
  }
  VRO::COptionsConfig().SetConsistencyFilters(m_nWorkspaceID, m_bInclude, aPatterns);
}

CConsistencyFiltersPropSheet::CConsistencyFiltersPropSheet(wxWindow* pParent, unsigned int nWorkspaceID)
  : CTreeBookPropertySheet(pParent, L"Specify which Files to Include/Exclude",
                           CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER,
                                                                HELP_SECTION, L"#filters")
                             .wc_str(),
                           VCM::CString(L"ConsistencyFilters"), IMG_APPLICATION, CDlgConfig::eSizeMedium),
    m_pInclude(nullptr), m_pExclude(nullptr)
{
  m_pInclude = new CConsistencyFiltersPg(this, nWorkspaceID, true);
  AddPage(m_pInclude, L"Include Filters", true);
  m_pExclude = new CConsistencyFiltersPg(this, nWorkspaceID, false);
  AddPage(m_pExclude, L"Exclude Filters", false);
}

} // namespace VWX
} // namespace KOLVEX
