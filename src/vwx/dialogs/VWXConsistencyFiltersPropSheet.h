#pragma once
// "Specify which Files to Include/Exclude": the include and exclude
// patterns of the consistency check that the client options keep for a
// workspace (COptionsConfig::ALL_WORKSPACES: those of no workspace). OK
// stores both lists; Cancel keeps the stored ones.

#include "VWXPropertySheetPageBase.h"
#include "VWXTreeBookPropertySheet.h"

class wxTextCtrl;

namespace KOLVEX {
namespace VWX {

class CConsistencyFiltersPg : public CPropertySheetPageBase
{
public:
  CConsistencyFiltersPg(CPropertySheetBase* pSheet, unsigned int nWorkspaceID, bool bInclude);

  void OnCreateControls(wxSizer* pSizer) override;
  void DoOk() override;

  // One pattern a line.
  wxTextCtrl* GetPatternText() const { return m_pText; }

private:
  unsigned int m_nWorkspaceID;
  bool m_bInclude;
  wxTextCtrl* m_pText;
};

class CConsistencyFiltersPropSheet : public CTreeBookPropertySheet
{
public:
  CConsistencyFiltersPropSheet(wxWindow* pParent, unsigned int nWorkspaceID);

  CConsistencyFiltersPg* GetIncludePage() const { return m_pInclude; }
  CConsistencyFiltersPg* GetExcludePage() const { return m_pExclude; }

private:
  CConsistencyFiltersPg* m_pInclude;
  CConsistencyFiltersPg* m_pExclude;
};

} // namespace VWX
} // namespace KOLVEX
