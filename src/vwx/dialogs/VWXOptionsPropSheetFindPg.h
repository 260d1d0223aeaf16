#pragma once
// The client-wide find options on a property sheet page: whether the find
// dialog hides after each search and whether it starts from the selected
// text. The page stores them itself on OK.

#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class COptionsPropSheetFindPg : public CPropertySheetPageBase
{
public:
  explicit COptionsPropSheetFindPg(CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  bool OnOk() override;

private:
  bool m_bHideOnFind;
  bool m_bFindSelected;
};

} // namespace VWX
} // namespace KOLVEX
