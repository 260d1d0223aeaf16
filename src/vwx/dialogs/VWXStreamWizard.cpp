/*
 * Asks for a name and description and creates a child stream from a given changeset of the source
 * stream. The constructor builds the controls and keeps OK disabled while the name is blank; Run
 * shows the dialog, and only after OK does Create read the controls and call the server. Create's
 * result is 0 for success, and Run turns another value into a message and false.
 */
#include "VWXStreamWizard.h"

#include "VCMArray.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cwchar>

namespace KOLVEX {
namespace VWX {

// The source record is copied, but the view pointer is only kept, so the view must last until Run
// returns. The controls are children of the dialog, which destroys them.
CStreamWizard::CStreamWizard(wxWindow* pParent, VRO::CReposViewProxy* pView, const VRO::TStream& source,
                             const VCM::CString& strChangeID)
  : wxDialog(pParent, wxID_ANY, L"Stream Wizard", wxDefaultPosition, wxDefaultSize,
             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
    m_pView(pView),
    m_tSource(source),
    m_strChangeID(strChangeID)
{
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  VCM::CString strIntro;
  strIntro.DoFormatUnicode(L"Create a child stream of '%s' holding its files as of changeset '%s'.",
                           source.strName.wc_str(), strChangeID.wc_str());
  pTop->Add(new wxStaticText(this, wxID_ANY, strIntro.wc_str()), 0, wxALL, 8);
  pTop->Add(new wxStaticText(this, wxID_ANY, L"&Name:"), 0, wxLEFT | wxRIGHT, 8);
  m_pName = new wxTextCtrl(this, wxID_ANY);
  pTop->Add(m_pName, 0, wxEXPAND | wxALL, 8);
  pTop->Add(new wxStaticText(this, wxID_ANY, L"&Description:"), 0, wxLEFT | wxRIGHT, 8);
  m_pDescription = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, 90), wxTE_MULTILINE);
  pTop->Add(m_pDescription, 1, wxEXPAND | wxALL, 8);
  pTop->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(pTop);
  // A stream needs a name: OK waits for one.
  Bind(
    wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) { event.Enable(!m_pName->GetValue().Trim().empty()); }, wxID_OK);
}

bool CStreamWizard::Run()
{
  if (ShowModal() != wxID_OK)
    return false;
  // ShowModal hides the dialog without destroying it, so the controls still hold what was typed.
  if (Create() == 0)
    return true;
  VCM::CString strText;
  strText.DoFormatUnicode(L"Failed to create stream '%s'.", m_pName->GetValue().wc_str());
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

unsigned int CStreamWizard::Create()
{
  wchar_t* pEnd = nullptr;
  // The whole text must be a decimal number above zero: "42" gives 42, while "42a" stops at the a
  // and "" parses as 0, and both return 1 before the server is asked.
  const unsigned long nRef = std::wcstoul(m_strChangeID.wc_str(), &pEnd, 10);
  if (m_pView == nullptr || nRef == 0 || pEnd == nullptr || *pEnd != L'\0')
    return 1;
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return 1;
  const VCM::CArray<unsigned int> aNone;
  // The name loses its blanks at both ends, so "  Fix " is sent as "Fix"; the description goes as
  // typed.
  unsigned int nNew = 0;
  // Beside the source stream, in its folder.
  return pStreams->CreateStream(m_tSource.nParentID, m_tSource.nID, static_cast<unsigned int>(nRef),
                                VCM::CString(m_pName->GetValue().Trim().Trim(false).wc_str()),
                                VCM::CString(m_pDescription->GetValue().wc_str()), aNone, aNone, aNone, aNone, false,
                                &nNew);
}

} // namespace VWX
} // namespace KOLVEX
