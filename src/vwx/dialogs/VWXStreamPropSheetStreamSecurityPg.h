#pragma once
// A permission page of a stream's property sheet: who may do what with the stream or stream folder itself.
// Editable only when the server grants the current user the permissions
// right on that list; the sheet saves it.

#include "VWXPermissionsPage.h"

namespace KOLVEX {
namespace VWX {

class CStreamPropSheet;

class CStreamPropSheetStreamSecurityPg : public CPermissionsPage
{
public:
  explicit CStreamPropSheetStreamSecurityPg(CStreamPropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;

private:
  CStreamPropSheet* m_pSheet;
};

} // namespace VWX
} // namespace KOLVEX
