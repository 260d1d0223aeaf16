#include "VWXRegServerTypePage.h"

#include "VRMServerFinder.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"
#include "VWXRegServerFwellPage.h"
#include "VWXRegServerWizard.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/time.h>
#include <wx/utils.h>
#include <wx/valgen.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CRegServerTypePage, CWizardPage)
  EVT_RADIOBUTTON(wxID_ANY, CRegServerTypePage::OnRadioButton)
wxEND_EVENT_TABLE()

CRegServerTypePage::CRegServerTypePage(CRegServerWizard* pWizard, const VRM::CServerInfo& info)
  : CWizardPage(pWizard, VCM::CString(L"RegServerTypePg"), VCM::CString(L"Server Type"),
                VCM::CString(L"Which kind of Kolvex Server do you want to use?")),
    m_pWizard(pWizard), m_bLocal(false), m_bEvaluation(false), m_bShared(false)
{
  ChooseDefaults(info);
  const bool bNew = info.GetConnectionID() == 0;
  if (wxWindow* pLocal = FindWindow(L"rdoLocalServer"))
    pLocal->Disable();
  if (wxRadioButton* pShared = dynamic_cast<wxRadioButton*>(FindWindow(L"rdoSharedServer")))
  {
    pShared->Enable(bNew);
    pShared->SetValidator(wxGenericValidator(&m_bShared));
  }
  if (wxCheckBox* pEvaluation = dynamic_cast<wxCheckBox*>(FindWindow(L"chkEvaluation")))
  {
    pEvaluation->Enable(bNew && m_bShared);
    pEvaluation->SetValidator(wxGenericValidator(&m_bEvaluation));
  }
  SetImage(L"bmpPersonalServer", L"RegServerPersonalServer.bmp");
  SetImage(L"bmpSharedServer", L"RegServerSharedServer.bmp");
}

// A new registration is for evaluation unless a server answers and one is
// registered already. The search is made only when one is registered: on a
// first start its answer could change nothing, and the wizard would wait
// for it before it shows.
void CRegServerTypePage::ChooseDefaults(const VRM::CServerInfo& info)
{
  if (info.GetConnectionID() != 0)
  {
    m_bLocal = info.IsLocalServer();
    m_bShared = !m_bLocal;
    return;
  }
  m_bShared = true;
  VRM::CServerInfo first;
  m_bEvaluation = !(first.GetFirst() && AnyServersOnNetwork());
}

bool CRegServerTypePage::AnyServersOnNetwork()
{
  VRM::CServerFinder finder;
  if (finder.Create() != wxTHREAD_NO_ERROR || finder.Run() != wxTHREAD_NO_ERROR)
    return false;
  const time_t nStart = VRM::CServerFinder::Now();
  while (finder.GetCount() == 0 && VRM::CServerFinder::Now() <= nStart + 2)
    wxMilliSleep(50);
  return finder.GetCount() != 0;
}

CWizardPage* CRegServerTypePage::GetNext()
{
  if (m_bLocal)
    return m_pWizard->GetFarewellPage();
  return CWizardPage::GetNext();
}

void CRegServerTypePage::SetImage(const wchar_t* pszControl, const wchar_t* pszImage)
{
  wxStaticBitmap* pControl = dynamic_cast<wxStaticBitmap*>(FindWindow(pszControl));
  CFrameBase* pFrame = GetMainFrameBase();
  if (pControl == nullptr || pFrame == nullptr)
    return;
  CImageFactory* pImages = pFrame->GetImageFactory();
  if (pImages == nullptr)
    return;
  const wxBitmap tBitmap = pImages->GetBitmapFromFile(pszImage, nullptr);
  if (tBitmap.IsOk())
    pControl->SetBitmap(tBitmap);
}

void CRegServerTypePage::OnRadioButton(wxCommandEvent& event)
{
  wxWindow* pClicked = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (wxWindow* pEvaluation = FindWindow(L"chkEvaluation"))
    pEvaluation->Enable(pClicked != nullptr && pClicked->GetName() == L"rdoSharedServer");
}

} // namespace VWX
} // namespace KOLVEX
