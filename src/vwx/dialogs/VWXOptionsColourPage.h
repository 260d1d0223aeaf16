#pragma once
// The options sheet's page of the colours that mark files by change state.
// Confirming it has the frame read the colours again.

#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class COptionsColourPage : public CPropertySheetPageBase
{
public:
  explicit COptionsColourPage(CPropertySheetBase* pSheet);

  void OnCreateControls(wxSizer* pSizer) override;
  void DoOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;
};

} // namespace VWX
} // namespace KOLVEX
