#include "VWXRegServerAuthPage.h"

#include "VWXRegServerFwellPage.h"
#include "VWXRegServerUserPage.h"
#include "VWXRegServerWizard.h"

#include <wx/dcclient.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/valgen.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

int CRegServerAuthPage::s_nIndicatorSpace = 0;

wxBEGIN_EVENT_TABLE(CRegServerAuthPage, CWizardPage)
  EVT_RADIOBUTTON(wxID_ANY, CRegServerAuthPage::OnRadioEvent)
wxEND_EVENT_TABLE()

CRegServerAuthPage::CRegServerAuthPage(CRegServerWizard* pWizard, const VRM::CServerInfo& info)
  : CWizardPage(pWizard, VCM::CString(L"RegServerAuthenticationPg"), VCM::CString(L"Select Authentication Type"),
                VCM::CString(L"How will you prove your identity to the Server?")),
    m_pWizard(pWizard), m_bCertificate(info.GetAuthKind() == VRM::CServerInfo::AUTH_CERTIFICATE),
    m_bDomain(info.GetAuthKind() == VRM::CServerInfo::AUTH_WINDOWS_DOMAIN),
    m_bPassword(info.GetAuthKind() == VRM::CServerInfo::AUTH_PASSWORD),
    m_bUnixPassword(info.GetAuthKind() == VRM::CServerInfo::AUTH_UNIX_PASSWORD), m_bUseSSL(info.GetUseSecure())
{
  for (const wchar_t* pszName : {L"rdoDomain", L"lblDomain", L"rdoSSL", L"lblSSL", L"chkUseSSL"})
    HideControl(pszName);
  UpdateRadio(dynamic_cast<wxRadioButton*>(FindWindow(L"rdoPassword")), &m_bPassword);
  UpdateRadio(dynamic_cast<wxRadioButton*>(FindWindow(L"rdoUnixPassword")), &m_bUnixPassword);
}

int CRegServerAuthPage::GetAuthenticationType() const
{
  if (m_bDomain)
    return VRM::CServerInfo::AUTH_WINDOWS_DOMAIN;
  if (m_bCertificate)
    return VRM::CServerInfo::AUTH_CERTIFICATE;
  if (m_bUnixPassword)
    return VRM::CServerInfo::AUTH_UNIX_PASSWORD;
  return VRM::CServerInfo::AUTH_PASSWORD;
}

CWizardPage* CRegServerAuthPage::GetNext()
{
  if (GetAuthenticationType() == VRM::CServerInfo::AUTH_WINDOWS_DOMAIN)
    return m_pWizard->GetFarewellPage();
  return m_pWizard->GetUserPage();
}

void CRegServerAuthPage::HideControl(const wchar_t* pszName)
{
  if (wxWindow* pControl = FindWindow(pszName))
    pControl->Hide();
}

// The bold label needs a wider button than the resource gave it.
void CRegServerAuthPage::UpdateRadio(wxRadioButton* pRadio, bool* pbValue)
{
  if (pRadio == nullptr)
    return;
  pRadio->SetValidator(wxGenericValidator(pbValue));
  wxFont tBold = pRadio->GetFont();
  tBold.MakeBold();
  pRadio->SetFont(tBold);
  // The toolkit's radio needs its own natural height, which holds the
  // indicator with its padding.
  if (s_nIndicatorSpace == 0)
    s_nIndicatorSpace = std::max(wxRendererNative::Get().GetCheckBoxSize(pRadio).x, pRadio->GetBestSize().y);
  wxClientDC dc(pRadio);
  dc.SetFont(tBold);
  const wxSize tText = dc.GetTextExtent(pRadio->GetLabelText());
  const wxSize tSize(tText.x + s_nIndicatorSpace + GetCharWidth(), std::max(tText.y, s_nIndicatorSpace));
  pRadio->SetSize(tSize);
  pRadio->SetMinSize(tSize);
}

void CRegServerAuthPage::OnRadioEvent(wxCommandEvent& /*event*/)
{
  TransferDataFromWindow();
}

} // namespace VWX
} // namespace KOLVEX
