#pragma once
// A box sizer of a form: a real wx box sizer, stacking its children
// vertically or side by side for good.

#include "VWESizerCtrlBase.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

class CBoxSizer : public wxBoxSizer, public CSizerCtrlBase
{
public:
  CBoxSizer(IDesignCanvas* pDisplayPanel, CCtrlBase* pParent, bool bVertical)
    : wxBoxSizer(bVertical ? wxVERTICAL : wxHORIZONTAL),
      CSizerCtrlBase(pDisplayPanel, pParent, bVertical ? ctrlVerticalSizer : ctrlHorizontalSizer)
  {
  }

  VCM::CString GetTreeText() override;
  VWX::EImageId GetTreeImage() override { return IMG_FORM_SIZER; }
  wxSizer* GetSizer() override { return this; }
  TChildAlignment GetChildAlignment() override;
};

} // namespace VWE
} // namespace KOLVEX
