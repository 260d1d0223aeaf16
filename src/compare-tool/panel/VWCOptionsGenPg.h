#pragma once
// The comparer options' "General" page: whether a comparison starts as
// soon as one side is named, and which kinds of item the trees list.

#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWC {

class COptionsGenPg : public VWX::CPropertySheetPageBase
{
public:
  explicit COptionsGenPg(VWX::CPropertySheetBase* pSheet);

  void OnCreateControls() override;
  // The stored values; the validators carry them into the boxes.
  void InitialiseResources();
  // 1 matching, 2 changed, 4 new on the left, 8 new on the right.
  int GetListOptions() const;
  bool GetAutoLoad() const { return m_bAutoLoad; }

private:
  bool m_bAutoLoad;
  bool m_bShowMatching;
  bool m_bShowModified;
  bool m_bShowNewLeft;
  bool m_bShowNewRight;
};

} // namespace VWC
} // namespace KOLVEX
