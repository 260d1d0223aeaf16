#pragma once
// The options sheet's page "Window": which kinds of window open floating by
// default, the colour theme of the next start, and a button that forgets
// every stored dialog setting at once.

#include "VROOptionsConfig.h"
#include "VWXPropertySheetPageBase.h"

class wxCheckBox;

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetWindowsPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetWindowsPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  bool OnOk() override;
  bool GetHelpLocation(VCM::CString& strLocation) override;

  // The theme an item of the theme choice stands for, and back.
  static int ThemeOfItem(int nItem);
  static int ItemOfTheme(int nTheme);

private:
  static constexpr int KIND_COUNT = 10;

  void InitCheckBox(VRO::COptionsConfig& options, bool& bFloat, VRO::COptionsConfig::TFloatingWnd nKind,
                    wxCheckBox* pCheck);
  void OnDeleteConfigSettings(wxCommandEvent& event);

  bool m_abFloat[KIND_COUNT];
};

} // namespace VWX
} // namespace KOLVEX
