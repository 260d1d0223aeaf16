#include "VWXYesToAllDlg.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CYesToAllDlg::PSZ_RES_ID[] = L"YesToAllDlg";

CYesToAllDlg::CYesToAllDlg() {}

CYesToAllDlg::CYesToAllDlg(wxWindow* pParent, const VCM::CString& strTitle, const VCM::CString& strMessage)
  : m_pResource(std::make_unique<CResourceFile>(PSZ_RES_ID))
{
  if (!m_pResource->CreateDialog(this, pParent))
    return;
  // The resource's buttons are bound here, not in the static table: their
  // ids are numbered afresh each time the application starts.
  for (const char* pszButton : {"btnYes", "btnYesToAll", "btnNo", "btnNoToAll"})
    Bind(wxEVT_BUTTON, &CYesToAllDlg::OnButton, this, XRCID(pszButton));
  SetTitle(strTitle);
  // The question is text, not a label with mnemonics: a file name may hold
  // an "&".
  if (wxControl* pMessage = wxDynamicCast(FindWindow(XRCID("txtMsg")), wxControl))
    pMessage->SetLabelText(strMessage);
  Layout();
  Fit();
}

CYesToAllDlg::~CYesToAllDlg() {}

void CYesToAllDlg::OnPreModal()
{
  Layout();
  Fit();
}

void CYesToAllDlg::OnButton(wxCommandEvent& event)
{
  const int nId = event.GetId();
  if (nId == XRCID("btnYes"))
    EndModal(ANSWER_YES);
  else if (nId == XRCID("btnYesToAll"))
    EndModal(ANSWER_YES_TO_ALL);
  else if (nId == XRCID("btnNoToAll"))
    EndModal(ANSWER_NO_TO_ALL);
  else
    EndModal(ANSWER_NO);
}

} // namespace VWX
} // namespace KOLVEX
