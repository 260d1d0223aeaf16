#pragma once
// A page of a wizard: built in code or loaded from a panel resource, added
// to its wizard hidden, linked to the pages before and after it, and asked
// before it is entered and left.

#include "VCMString.h"
#include "VWXPageBase.h"
#include "VWXWizard.h"

class wxSizer;
class wxValidator;

namespace KOLVEX {
namespace VWX {

class CWizardPage : public CPageBase
{
public:
  // Built in code.
  CWizardPage(CWizard* pWizard, const VCM::CString& strTitle, const VCM::CString& strQuestion);
  // Loaded from the panel resource of that name.
  CWizardPage(CWizard* pWizard, const VCM::CString& strResourceName, const VCM::CString& strTitle,
              const VCM::CString& strQuestion);
  ~CWizardPage() override;

  // Derived pages override these to branch on the answers given.
  virtual CWizardPage* GetPrev();
  virtual CWizardPage* GetNext();
  virtual bool HasPrev();
  virtual bool HasNext();
  virtual void GetHelp();
  // False refuses the move.
  virtual bool OnEnter(CWizard::TDirection nDirection);
  virtual bool OnExit(CWizard::TDirection nDirection);
  // Builds or binds the controls, on the first visit.
  virtual void OnCreateControls();

  static void Chain(CWizardPage* pFirst, CWizardPage* pSecond);
  // For a page whose answers change whether it has a next page.
  void UpdateWizardButtons();
  // A labelled edit row: the label, then an empty text control 21 pixels
  // high, nWidth wide (the default width for 0), carrying the validator.
  void AddEdit(wxSizer* pSizer, const wchar_t* pszLabel, const wxValidator& tValidator, int nWidth, long nStyle);

  // OnCreateControls unless it ran before.
  void CreateControlsOnce();
  bool HasControls() const { return m_bControlsCreated; }
  CWizard* GetWizard() const { return m_pWizard; }
  const VCM::CString& GetPageTitle() const { return m_strTitle; }
  const VCM::CString& GetQuestion() const { return m_strQuestion; }

private:
  CWizard* m_pWizard;
  VCM::CString m_strTitle;
  VCM::CString m_strQuestion;
  CWizardPage* m_pPrev;
  CWizardPage* m_pNext;
  bool m_bControlsCreated;
};

} // namespace VWX
} // namespace KOLVEX
