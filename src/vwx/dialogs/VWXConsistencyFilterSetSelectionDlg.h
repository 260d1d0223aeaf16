#pragma once
// "Load Filters": the saved filter sets of one kind (include or exclude);
// the caller reads GetSelectedFilterName after OK. Delete, Rename and Edit
// Filters store at once, whatever the dialog's end.

#include "VCMString.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CConsistencyFilterSetSelectionGenPg;

class CConsistencyFilterSetSelectionDlg : public CPropertySheetBase
{
public:
  CConsistencyFilterSetSelectionDlg(wxWindow* pParent, bool bInclude);

  VCM::CString GetSelectedFilterName() const;
  CConsistencyFilterSetSelectionGenPg* GetPage() const { return m_pPage; }

private:
  CConsistencyFilterSetSelectionGenPg* m_pPage;
};

} // namespace VWX
} // namespace KOLVEX
