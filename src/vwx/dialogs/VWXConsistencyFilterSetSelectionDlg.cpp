/*
 * Puts the page of saved filter sets into a property sheet and passes on the name selected there.
 */
#include "VWXConsistencyFilterSetSelectionDlg.h"

#include "VWXConsistencyFilterSetSelectionGenPg.h"
#include "VWXConsistencyFiltersPropSheet.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_FILTER = static_cast<EImageId>(13);

} // namespace

CConsistencyFilterSetSelectionDlg::CConsistencyFilterSetSelectionDlg(wxWindow* pParent, bool bInclude)
  : CPropertySheetBase(pParent, L"Load Filters", CConsistencyFiltersPropSheet::HelpLocation().wc_str(),
                       VCM::CString(L"FilterSetSelectionDlg"), IMG_FILTER, CDlgConfig::eSizeMedium),
    m_pPage(nullptr)
{
  // bInclude goes straight to the page, which uses it for each access to the stored sets.
  m_pPage = new CConsistencyFilterSetSelectionGenPg(this, bInclude);
  AddPage(m_pPage, L"Filters", true);
}

VCM::CString CConsistencyFilterSetSelectionDlg::GetSelectedFilterName() const
{
  // Reads the list's current selection, so it has to be called before the dialog is destroyed;
  // with no row selected the name is empty.
  return m_pPage->GetSelectedFilterName();
}

} // namespace VWX
} // namespace KOLVEX
