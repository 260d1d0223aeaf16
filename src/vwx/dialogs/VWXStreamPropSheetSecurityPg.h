#pragma once
// A permission page of a stream's property sheet: who may do what with its files and folders.
// Editable only when the server grants the current user the permissions
// right on that list; the sheet saves it.

#include "VWXPermissionsPage.h"

namespace KOLVEX {
namespace VWX {

class CStreamPropSheet;

class CStreamPropSheetSecurityPg : public CPermissionsPage
{
public:
  explicit CStreamPropSheetSecurityPg(CStreamPropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;

private:
  CStreamPropSheet* m_pSheet;
};

} // namespace VWX
} // namespace KOLVEX
