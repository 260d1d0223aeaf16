/*
 * Wraps one page in a property sheet and passes on the filter typed there.
 */
#include "VWXConsistencyFilterAddDlg.h"

#include "VWXConsistencyFilterAddGenPg.h"
#include "VWXConsistencyFiltersPropSheet.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_FILTER = static_cast<EImageId>(13);
const int PAGE_SIZE = 100;

} // namespace

CConsistencyFilterAddDlg::CConsistencyFilterAddDlg(wxWindow* pParent, bool bInclude)
  : CPropertySheetBase(pParent, L"Add Filter", CConsistencyFiltersPropSheet::HelpLocation().wc_str(),
                       VCM::CString(L"FilterAddDlg"), IMG_FILTER, CDlgConfig::eSizeSmall),
    m_pPage(nullptr)
{
  // The page is made in the constructor and m_pPage is not changed afterwards, so GetFilter can
  // use it unchecked.
  m_pPage = new CConsistencyFilterAddGenPg(this, bInclude);
  m_pPage->SetSize(wxSize(PAGE_SIZE, PAGE_SIZE));
  AddPage(m_pPage, L"General", true);
}

VCM::CString CConsistencyFilterAddDlg::GetFilter() const
{
  // Built from the page's controls at each call, so it must be read while the dialog still exists.
  return m_pPage->GetFilter();
}

} // namespace VWX
} // namespace KOLVEX
