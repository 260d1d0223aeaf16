/*
 * Prepares the help setting, theme and resource archive for page tests and puts the help setting
 * and archive path back afterwards; it also implements the recording pages. Each hook first
 * appends its entry to a list owned by the test, then answers from m_tAnswers or passes on to the
 * base class. Pages of one test can share the list, so it shows the order of calls across them,
 * and CountOf and CallsOf read it. The pages keep only a pointer, so the list must outlive their
 * last hook.
 */
#include "PageFixture.h"

#include "VCMResourcePath.h"
#include "VWXMainFrame.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>

namespace KOLVEX {
namespace TEST {

void CPageFixture::SetUp()
{
  // A help window opened from a modal sheet would wait for its own input.
  if (const char* pszHelpDir = std::getenv("KOLVEX_HELP_DIR"))
  {
    // The flag tells a variable that was set but empty from one that was not set, which the saved
    // string alone could not.
    m_bHadHelpDir = true;
    m_strHelpDir = pszHelpDir;
  }
  ::setenv("KOLVEX_HELP_DIR", "", 1);
  if (m_nTheme != 0)
    WriteGuiTheme(HomePath(), m_nTheme);
  CKitFixture::SetUp();
  // A failed ASSERT in the base SetUp returns only from that function, so the failure has to be
  // tested for here.
  if (HasFatalFailure())
    return;
  ASSERT_NE(VWX::GetMainFrameWindow(), nullptr);
  m_strPrevious = VCM::CResourcePath::GetZipPath();
  VCM::CResourcePath::SetZipPath(VCM::CString(KOLVEX_TEST_PAGES_ARCHIVE "#zip:"));
}

void CPageFixture::TearDown()
{
  // gtest runs TearDown even when SetUp failed; the saved path is then still empty and the archive
  // path was never changed.
  if (!m_strPrevious.empty())
    VCM::CResourcePath::SetZipPath(m_strPrevious);
  if (m_bHadHelpDir)
    ::setenv("KOLVEX_HELP_DIR", m_strHelpDir.c_str(), 1);
  else
    ::unsetenv("KOLVEX_HELP_DIR");
  CKitFixture::TearDown();
}

VWX::CFrameBase& CPageFixture::Frame()
{
  return *VWX::GetMainFrameBase();
}

int CountOf(const TCalls& aCalls, const std::string& strEntry)
{
  return static_cast<int>(std::count(aCalls.begin(), aCalls.end(), strEntry));
}

TCalls CallsOf(const TCalls& aCalls, const std::string& strPage)
{
  TCalls aOwn;
  // The dot keeps names with a common start apart: for page "A", "A.OnOk" gives "OnOk" while
  // "AB.OnOk" is left out.
  const std::string strPrefix = strPage + ".";
  for (const std::string& strCall : aCalls)
    if (strCall.compare(0, strPrefix.size(), strPrefix) == 0)
      aOwn.push_back(strCall.substr(strPrefix.size()));
  return aOwn;
}

CRecSheetPage::CRecSheetPage(VWX::CPropertySheetBase* pSheet, const std::string& strName, TCalls* pCalls)
  : VWX::CPropertySheetPageBase(pSheet), m_strName(strName), m_pCalls(pCalls)
{
}

CRecSheetPage::CRecSheetPage(VWX::CPropertySheetBase* pSheet, const wchar_t* pszResource,
                             const std::string& strName, TCalls* pCalls)
  : VWX::CPropertySheetPageBase(pSheet, pszResource), m_strName(strName), m_pCalls(pCalls)
{
}

bool CRecSheetPage::TransferDataToWindow()
{
  Note("TransferDataToWindow");
  return VWX::CPropertySheetPageBase::TransferDataToWindow();
}

bool CRecSheetPage::TransferDataFromWindow()
{
  Note("TransferDataFromWindow");
  return VWX::CPropertySheetPageBase::TransferDataFromWindow();
}

bool CRecSheetPage::OnOk()
{
  Note("OnOk");
  return m_tAnswers.bOk;
}

void CRecSheetPage::DoOk()
{
  Note("DoOk");
}

void CRecSheetPage::OnSelectPage()
{
  Note("OnSelectPage");
  VWX::CPropertySheetPageBase::OnSelectPage();
}

void CRecSheetPage::OnInitialPageSelection()
{
  Note("OnInitialPageSelection");
}

bool CRecSheetPage::GetHelpLocation(VCM::CString& strLocation)
{
  Note("GetHelpLocation");
  // Without a location set the page reports none and leaves strLocation untouched.
  if (m_tAnswers.strHelp.empty())
    return false;
  strLocation = m_tAnswers.strHelp;
  return true;
}

// The validator reads the answer when the sheet asks for the values, so a
// test may change it after the page was built.
void CRecSheetPage::OnCreateControls(wxSizer* pSizer)
{
  Note("OnCreateControls(sizer)");
  m_pSizerSeen = pSizer;
  // The control keeps a clone of this temporary validator. The clone copies the pointer, so it
  // still reads this page's own flag.
  m_pText = new wxTextCtrl(this, wxID_ANY, m_strName, wxDefaultPosition, wxDefaultSize, 0,
                           CSwitchValidator(&m_tAnswers.bTransferOut));
  pSizer->Add(m_pText, 0, wxEXPAND);
}

void CRecSheetPage::OnCreateControls()
{
  Note("OnCreateControls()");
}

CRecWizardPage::CRecWizardPage(VWX::CWizard* pWizard, const std::string& strName, TCalls* pCalls)
  : VWX::CWizardPage(pWizard, VCM::CString::FromUTF8Strict(strName), VCM::CString(L"Question of ") +
                                                                        VCM::CString::FromUTF8Strict(strName)),
    m_strName(strName), m_pCalls(pCalls)
{
}

CRecWizardPage::CRecWizardPage(VWX::CWizard* pWizard, const wchar_t* pszResource, const std::string& strName,
                               TCalls* pCalls)
  : VWX::CWizardPage(pWizard, pszResource, VCM::CString::FromUTF8Strict(strName), VCM::CString()),
    m_strName(strName), m_pCalls(pCalls)
{
}

bool CRecWizardPage::TransferDataToWindow()
{
  Note("TransferDataToWindow");
  // A refusal set by the test skips the base class, so no validator runs; the call is recorded
  // either way.
  return m_tAnswers.bTransferIn && VWX::CWizardPage::TransferDataToWindow();
}

bool CRecWizardPage::TransferDataFromWindow()
{
  Note("TransferDataFromWindow");
  return m_tAnswers.bTransferOut && VWX::CWizardPage::TransferDataFromWindow();
}

bool CRecWizardPage::OnEnter(VWX::CWizard::TDirection nDirection)
{
  // The direction is recorded as its number, so a value of 1 gives "OnEnter(1)".
  Note("OnEnter(" + std::to_string(nDirection) + ")");
  return m_tAnswers.bEnter;
}

bool CRecWizardPage::OnExit(VWX::CWizard::TDirection nDirection)
{
  Note("OnExit(" + std::to_string(nDirection) + ")");
  return m_tAnswers.bExit;
}

void CRecWizardPage::OnCreateControls()
{
  Note("OnCreateControls");
  // A resource page brings its own controls. The null test keeps a repeated call from adding a
  // second text control and replacing the sizer.
  if (GetResourceName().empty() && m_pText == nullptr)
  {
    wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
    m_pText = new wxTextCtrl(this, wxID_ANY, m_strName);
    pSizer->Add(m_pText, 0, wxEXPAND);
    SetSizer(pSizer);
  }
}

} // namespace TEST
} // namespace KOLVEX
