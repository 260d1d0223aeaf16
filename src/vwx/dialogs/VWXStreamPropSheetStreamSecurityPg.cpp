/*
 * Shows the permissions on the stream itself, passing the sheet's own and parent lists to the
 * inherited permission controls.
 */
#include "VWXStreamPropSheetStreamSecurityPg.h"

#include "VWXStreamPropSheet.h"

namespace KOLVEX {
namespace VWX {

CStreamPropSheetStreamSecurityPg::CStreamPropSheetStreamSecurityPg(CStreamPropSheet* pSheet)
  : CPermissionsPage(pSheet), m_pSheet(pSheet)
{
  SetSize(wxSize(CStreamPropSheet::PERMISSION_PAGE_WIDTH, CStreamPropSheet::PERMISSION_PAGE_HEIGHT));
}

void CStreamPropSheetStreamSecurityPg::OnCreateControls(wxSizer* pSizer)
{
  const VRO::TStream& stream = m_pSheet->GetStream();
  // A folder and a stream use different permission types, so bFolder picks one; the final negation
  // turns the right to change into a read-only switch.
  CreatePermissionControls(this, pSizer, m_pSheet->GetConnectionProxy(), false,
                           stream.bFolder ? VDB::ptStreamFolder : VDB::ptStream, &stream.aStreamIDs,
                           &stream.aStreamMasks, &stream.aParentStreamIDs, &stream.aParentStreamMasks,
                           !m_pSheet->MayChangePermissions(false));
}

} // namespace VWX
} // namespace KOLVEX
