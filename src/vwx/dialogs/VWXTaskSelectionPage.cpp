#include "VWXTaskSelectionPage.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CTaskSelectionPage::CTaskSelectionPage(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet), m_pNumber(nullptr), m_pName(nullptr)
{
}

void CTaskSelectionPage::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Task number:"), 0, wxBOTTOM, 5);
  m_pNumber = new wxTextCtrl(this, wxID_ANY);
  pSizer->Add(m_pNumber, 0, wxEXPAND | wxBOTTOM, 5);
  m_pName = new wxStaticText(this, wxID_ANY, wxString());
  pSizer->Add(m_pName, 0, wxEXPAND);
}

unsigned int CTaskSelectionPage::GetTaskNumber() const
{
  if (m_pNumber == nullptr)
    return 0;
  const wxString strText = m_pNumber->GetValue().Strip(wxString::both);
  if (strText.empty() || strText.length() > 10)
    return 0;
  for (const wxUniChar c : strText)
  {
    if (c < '0' || c > '9')
      return 0;
  }
  unsigned long long nValue = 0;
  if (!strText.ToULongLong(&nValue) || nValue > 0xFFFFFFFFull)
    return 0;
  return static_cast<unsigned int>(nValue);
}

void CTaskSelectionPage::ShowTaskName(const wxString& strName)
{
  if (m_pName != nullptr)
    m_pName->SetLabel(strName);
}

} // namespace VWX
} // namespace KOLVEX
