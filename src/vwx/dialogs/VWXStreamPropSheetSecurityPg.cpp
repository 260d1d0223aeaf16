/*
 * Hands the sheet's file permission lists to the inherited permission controls, with the stream's
 * own IDs and masks as one pair of arrays and the parent's as another.
 */
#include "VWXStreamPropSheetSecurityPg.h"

#include "VWXStreamPropSheet.h"

namespace KOLVEX {
namespace VWX {

CStreamPropSheetSecurityPg::CStreamPropSheetSecurityPg(CStreamPropSheet* pSheet)
  : CPermissionsPage(pSheet), m_pSheet(pSheet)
{
  SetSize(wxSize(CStreamPropSheet::PERMISSION_PAGE_WIDTH, CStreamPropSheet::PERMISSION_PAGE_HEIGHT));
}

void CStreamPropSheetSecurityPg::OnCreateControls(wxSizer* pSizer)
{
  const VRO::TStream& stream = m_pSheet->GetStream();
  // The last argument makes the page read-only, hence the negation.
  CreatePermissionControls(this, pSizer, m_pSheet->GetConnectionProxy(), false, VDB::ptFolder, &stream.aFileIDs,
                           &stream.aFileMasks, &stream.aParentFileIDs, &stream.aParentFileMasks,
                           !m_pSheet->MayChangePermissions(true));
}

} // namespace VWX
} // namespace KOLVEX
