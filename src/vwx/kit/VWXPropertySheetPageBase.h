#pragma once
// A page of a property sheet: its controls built once when the sheet adds
// it, values moved through validators, its say at OK time, hooks for its
// first selection and a help location of its own.

#include "VCMString.h"
#include "VWXPageBase.h"

#include <wx/font.h>

class wxSizer;

namespace KOLVEX {
namespace VWX {

class CPropertySheetBase;

class CPropertySheetPageBase : public CPageBase
{
public:
  // Built in code, in a sizer.
  explicit CPropertySheetPageBase(CPropertySheetBase* pSheet);
  // Loaded from the panel resource of that name.
  CPropertySheetPageBase(CPropertySheetBase* pSheet, const VCM::CString& strResourceName);
  ~CPropertySheetPageBase() override;

  virtual bool OnOk();
  virtual void DoOk();
  // Focuses the first usable control the first time only.
  virtual void OnSelectPage();
  virtual void OnInitialPageSelection();
  // False leaves help to the sheet's own location.
  virtual bool GetHelpLocation(VCM::CString& strLocation);
  virtual void OnCreateControls(wxSizer* pSizer);
  virtual void OnCreateControls();
  virtual bool UseSizer() const;

  // Once per page: controls built and filled from their validators.
  void DoLayout();
  // The first selection then neither moves the focus nor calls
  // OnInitialPageSelection (which the sheet's first page still gets).
  void SkipInitialSelection() { m_bSelectedOnce = true; }
  bool HasBeenSelected() const { return m_bSelectedOnce; }
  bool IsLaidOut() const { return m_bLaidOut; }

protected:
  wxFont m_tBoldFont;
  wxFont m_tNormalFont;

private:
  void PrepareFonts();

  bool m_bLaidOut;
  bool m_bUseSizer;
  bool m_bSelectedOnce;
};

} // namespace VWX
} // namespace KOLVEX
