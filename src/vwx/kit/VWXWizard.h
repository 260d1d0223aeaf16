#pragma once
// The modal dialog behind every wizard: one shared resource with a header
// (title, question, logo), a page area and Back, Next, Finish, Cancel and
// Help. A derived wizard makes and chains its pages, runs from the first
// and does its work in OnFinished.

#include "VCMString.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"
#include "VWXImageFactory.h"
#include "VWXResourceFile.h"

#include <cstdint>

class wxButton;
class wxInitDialogEvent;
class wxStaticLine;
class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CWizardPage;

class CWizard : public CDialog
{
public:
  enum TDirection : int32_t
  {
    DIR_FORWARD = 0,
    DIR_BACKWARD = 1,
    DIR_FINISH = 2
  };

  static const wchar_t PSZ_RES_ID[];

  // Without the resource the wizard is a plain empty dialog, so its pages
  // can still be made and destroyed, and it is never run.
  CWizard(wxWindow* pParent, const VCM::CString& strTitle, const wchar_t* pszHelpLocation,
          const VCM::CString& strConfigName, EImageId nIcon, CDlgConfig::TSize nSize);
  ~CWizard() override;

  // True when it ended with OK. False without showing anything when a
  // window is missing its resource or the first page refuses to be
  // entered: there would be no page to check before OnFinished.
  virtual bool Run(CWizardPage* pFirst);
  virtual VCM::CString GetFarewellText();
  // True ends the wizard.
  virtual bool OnFinished();

  // Page constructors add their page, hidden, behind the header.
  void AddPage(CWizardPage* pPage);
  // False when the page refused; a null page only repairs the focus.
  bool NavigateToPage(CWizardPage* pPage, TDirection nDirection);
  void UpdateWizardButtons();
  void SetButtonFocus();
  void GetHelp();

  bool IsCreated() const { return m_bCreated; }
  CWizardPage* GetCurrentPage() const { return m_pCurrentPage; }
  const CDlgConfig& GetSettings() const { return m_tSettings; }

protected:
  void OnBtnForward(wxCommandEvent& event);
  void OnBtnBackward(wxCommandEvent& event);
  void OnBtnFinish(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnBtnHelp(wxCommandEvent& event);
  // Not passed on: the toolkit's own handler would fill every page, the
  // pages not yet visited before their controls exist; a page is filled
  // when it is entered.
  void OnInitDialog(wxInitDialogEvent& event);

private:
  void BindControls();
  // The current page's values out and its OnExit; false when either
  // refuses.
  bool LeaveCurrentPage(TDirection nDirection);
  static void SetButtonState(wxButton* pButton, bool bEnable);

  wxStaticText* m_pTitle;
  wxStaticText* m_pQuestion;
  wxButton* m_pBack;
  wxButton* m_pNext;
  wxButton* m_pFinish;
  wxButton* m_pCancel;
  wxStaticLine* m_pTopLine;
  wxStaticLine* m_pBottomLine;
  CWizardPage* m_pCurrentPage;
  VCM::CString m_strHelpLocation;
  CDlgConfig m_tSettings;
  CDlgConfig::TSize m_nSize;
  CResourceFile m_tResource;
  bool m_bCreated;
  bool m_bPageMissing;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
