/*
 * Builds the pages a wizard steps through. Each page registers itself with its wizard, hidden,
 * while it is constructed, and Chain links pages in both directions. The default GetPrev and
 * GetNext follow those links; HasPrev and HasNext ask the virtual getters, so a derived page that
 * branches by overriding a getter gets a matching answer from them. Controls wait for
 * CreateControlsOnce.
 */
#include "VWXWizardPage.h"

#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int PAGE_SIZE = 100;
const int EDIT_HEIGHT = 21;
const int LABEL_BORDER = 15;
const int ROW_BORDER = 20;

} // namespace

CWizardPage::CWizardPage(CWizard* pWizard, const VCM::CString& strTitle, const VCM::CString& strQuestion)
  : CPageBase(pWizard, wxSize(PAGE_SIZE, PAGE_SIZE)), m_pWizard(pWizard), m_strTitle(strTitle),
    m_strQuestion(strQuestion), m_pPrev(nullptr), m_pNext(nullptr), m_bControlsCreated(false)
{
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  Hide();
  // The wizard receives the pointer while a derived page is still unbuilt, so a virtual call made
  // on it at this point runs this class's version.
  m_pWizard->AddPage(this);
}

CWizardPage::CWizardPage(CWizard* pWizard, const VCM::CString& strResourceName, const VCM::CString& strTitle,
                         const VCM::CString& strQuestion)
  : CPageBase(strResourceName), m_pWizard(pWizard), m_strTitle(strTitle), m_strQuestion(strQuestion),
    m_pPrev(nullptr), m_pNext(nullptr), m_bControlsCreated(false)
{
  CreateFromResource(pWizard);
  Hide();
  m_pWizard->AddPage(this);
}

CWizardPage::~CWizardPage() {}

CWizardPage* CWizardPage::GetPrev()
{
  return m_pPrev;
}

CWizardPage* CWizardPage::GetNext()
{
  return m_pNext;
}

bool CWizardPage::HasPrev()
{
  return GetPrev() != nullptr;
}

bool CWizardPage::HasNext()
{
  return GetNext() != nullptr;
}

void CWizardPage::GetHelp()
{
  m_pWizard->GetHelp();
}

bool CWizardPage::OnEnter(CWizard::TDirection /*nDirection*/)
{
  return true;
}

bool CWizardPage::OnExit(CWizard::TDirection /*nDirection*/)
{
  return true;
}

void CWizardPage::OnCreateControls() {}

// Sets one link in each page: A, B, C in a row need Chain(A, B) and Chain(B, C). Neither pointer
// may be null.
void CWizardPage::Chain(CWizardPage* pFirst, CWizardPage* pSecond)
{
  pFirst->m_pNext = pSecond;
  pSecond->m_pPrev = pFirst;
}

void CWizardPage::UpdateWizardButtons()
{
  m_pWizard->UpdateWizardButtons();
}

void CWizardPage::CreateControlsOnce()
{
  if (m_bControlsCreated)
    return;
  OnCreateControls();
  // Set last, so an OnCreateControls that throws is run again on the next call.
  m_bControlsCreated = true;
}

void CWizardPage::AddEdit(wxSizer* pSizer, const wchar_t* pszLabel, const wxValidator& tValidator, int nWidth,
                          long nStyle)
{
  wxBoxSizer* pRow = new wxBoxSizer(wxHORIZONTAL);
  pRow->Add(new wxStaticText(this, wxID_ANY, pszLabel != nullptr ? pszLabel : L""), 0,
            wxALIGN_CENTER_VERTICAL | wxRIGHT, LABEL_BORDER);
  // 0 turns into wxDefaultCoord, while 120 gives a control of 120 by 21.
  const wxSize tSize(nWidth != 0 ? nWidth : wxDefaultCoord, EDIT_HEIGHT);
  pRow->Add(new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, tSize, nStyle, tValidator), 0,
            wxALIGN_CENTER_VERTICAL, 0);
  // From here pSizer owns the row; the label and the text control belong to the page as its child
  // windows.
  pSizer->Add(pRow, 0, wxEXPAND | wxBOTTOM, ROW_BORDER);
}

} // namespace VWX
} // namespace KOLVEX
