#pragma once
// "Specify which Files to Include/Exclude": the include and exclude
// filters of the consistency check that the client options keep for a
// workspace ID (COptionsConfig::ALL_WORKSPACES: the file selection
// dialog's own pair), one page each. OK stores both lists, changed or not;
// Cancel stores neither (named sets saved meanwhile stay saved).

#include "VCMString.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyFiltersPg;

class CConsistencyFiltersPropSheet : public CTreeBookPropertySheet
{
public:
  CConsistencyFiltersPropSheet(wxWindow* pParent, unsigned int nWorkspaceID);

  CConsistencyFiltersPg* GetIncludePage() const { return m_pInclude; }
  CConsistencyFiltersPg* GetExcludePage() const { return m_pExclude; }

  // The user guide's part on filters, for this sheet and its dialogs.
  static VCM::CString HelpLocation();

private:
  CConsistencyFiltersPg* m_pInclude;
  CConsistencyFiltersPg* m_pExclude;
};

} // namespace VWX
} // namespace KOLVEX
