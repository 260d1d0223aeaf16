#pragma once
// The "General" page of a repository's properties: the repository's name.

#include "VWXPropertySheetPageBase.h"

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CReposPropNamePage : public CPropertySheetPageBase
{
public:
  CReposPropNamePage(CPropertySheetBase* pSheet, const VCM::CString& strName);

  void OnCreateControls(wxSizer* pSizer) override;
  // The name as the page shows it now.
  VCM::CString GetReposName() const;
  wxTextCtrl* GetNameCtrl() const { return m_pName; }

private:
  VCM::CString m_strName;
  wxTextCtrl* m_pName;
};

} // namespace VWX
} // namespace KOLVEX
