#pragma once
// The Security page of the property sheet of a stream file or folder: its
// user and group permissions, sent to the server at OK when the user
// changed them.

#include "VWXPermissionsPage.h"

namespace KOLVEX {
namespace VWX {

class CFilePropSheet;

class CFilePropSheetSecurityPg : public CPermissionsPage
{
public:
  explicit CFilePropSheetSecurityPg(CFilePropSheet* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  bool OnOk() override;
  void DoOk() override;

private:
  bool IsFolder() const;

  CFilePropSheet* m_pSheet;
};

} // namespace VWX
} // namespace KOLVEX
