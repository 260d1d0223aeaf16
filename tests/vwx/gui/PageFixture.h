#pragma once
// The fixture of the page, sheet and wizard tests: the kit fixture with the
// tests' own page resources in use (an archive packed like the client's,
// theme 0's files and the tests' pages) and no help books, so that help
// only records the location asked for; and pages that record every hook
// they are asked, with refusals and validators to set per page.

#include "KitFixture.h"
#include "VCMString.h"
#include "VWXMainFrame.h"
#include "VWXPropertySheetPageBase.h"
#include "VWXWizardPage.h"

#include <wx/validate.h>

#include <string>
#include <vector>

class wxTextCtrl;

namespace KOLVEX {
namespace TEST {

class CPageFixture : public CKitFixture
{
protected:
  // The client's GUI theme, chosen before the frame is made.
  explicit CPageFixture(int nTheme = 0) : m_nTheme(nTheme) {}

  void SetUp() override;
  void TearDown() override;

  static VWX::CFrameBase& Frame();

private:
  int m_nTheme;
  VCM::CString m_strPrevious;
  bool m_bHadHelpDir = false;
  std::string m_strHelpDir;
};

// The calls of every recording page of a test, "Name.Hook" in order.
typedef std::vector<std::string> TCalls;

int CountOf(const TCalls& aCalls, const std::string& strEntry);
// The entries of one page, without its name.
TCalls CallsOf(const TCalls& aCalls, const std::string& strPage);

// A validator whose step out can be refused; it copies nothing.
class CSwitchValidator : public wxValidator
{
public:
  explicit CSwitchValidator(const bool* pAccept) : m_pAccept(pAccept) {}
  wxObject* Clone() const override { return new CSwitchValidator(m_pAccept); }
  bool TransferToWindow() override { return true; }
  bool TransferFromWindow() override { return *m_pAccept; }
  bool Validate(wxWindow*) override { return true; }

private:
  const bool* m_pAccept;
};

// What a recording page does when asked.
struct TPageAnswers
{
  bool bOk = true;
  bool bTransferOut = true;
  bool bTransferIn = true;
  bool bEnter = true;
  bool bExit = true;
  VCM::CString strHelp;
};

class CRecSheetPage : public VWX::CPropertySheetPageBase
{
public:
  // Built in code with a text control carrying a validator.
  CRecSheetPage(VWX::CPropertySheetBase* pSheet, const std::string& strName, TCalls* pCalls);
  // Loaded from a page resource.
  CRecSheetPage(VWX::CPropertySheetBase* pSheet, const wchar_t* pszResource, const std::string& strName,
                TCalls* pCalls);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  bool OnOk() override;
  void DoOk() override;
  void OnSelectPage() override;
  void OnInitialPageSelection() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;
  void OnCreateControls(wxSizer* pSizer) override;
  void OnCreateControls() override;

  TPageAnswers m_tAnswers;
  wxSizer* m_pSizerSeen = nullptr;
  wxTextCtrl* m_pText = nullptr;

private:
  void Note(const std::string& strHook) { m_pCalls->push_back(m_strName + "." + strHook); }

  std::string m_strName;
  TCalls* m_pCalls;
};

class CRecWizardPage : public VWX::CWizardPage
{
public:
  CRecWizardPage(VWX::CWizard* pWizard, const std::string& strName, TCalls* pCalls);
  CRecWizardPage(VWX::CWizard* pWizard, const wchar_t* pszResource, const std::string& strName, TCalls* pCalls);

  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;
  bool OnEnter(VWX::CWizard::TDirection nDirection) override;
  bool OnExit(VWX::CWizard::TDirection nDirection) override;
  void OnCreateControls() override;

  TPageAnswers m_tAnswers;
  wxTextCtrl* m_pText = nullptr;

private:
  void Note(const std::string& strHook) { m_pCalls->push_back(m_strName + "." + strHook); }

  std::string m_strName;
  TCalls* m_pCalls;
};

} // namespace TEST
} // namespace KOLVEX
