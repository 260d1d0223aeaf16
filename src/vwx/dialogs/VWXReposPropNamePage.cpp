#include "VWXReposPropNamePage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CReposPropNamePage::CReposPropNamePage(CPropertySheetBase* pSheet, const VCM::CString& strName)
  : CPropertySheetPageBase(pSheet), m_strName(strName), m_pName(nullptr)
{
}

void CReposPropNamePage::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Name:"), 0, wxBOTTOM, 5);
  m_pName = new wxTextCtrl(this, wxID_ANY, m_strName);
  pSizer->Add(m_pName, 0, wxEXPAND);
}

VCM::CString CReposPropNamePage::GetReposName() const
{
  return m_pName != nullptr ? VCM::CString(m_pName->GetValue()) : m_strName;
}

} // namespace VWX
} // namespace KOLVEX
