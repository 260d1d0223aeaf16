#pragma once
// "Add Filter": one new consistency filter built from a file extension, a
// folder or a pattern as typed. The caller reads GetFilter after OK.

#include "VCMString.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyFilterAddGenPg;

class CConsistencyFilterAddDlg : public CPropertySheetBase
{
public:
  CConsistencyFilterAddDlg(wxWindow* pParent, bool bInclude);

  VCM::CString GetFilter() const;
  CConsistencyFilterAddGenPg* GetPage() const { return m_pPage; }

private:
  CConsistencyFilterAddGenPg* m_pPage;
};

} // namespace VWX
} // namespace KOLVEX
