#include "VWEBoxSizer.h"

namespace KOLVEX {
namespace VWE {

VCM::CString CBoxSizer::GetTreeText()
{
  VCM::CString strText;
  strText.Printf(L"Box Sizer - %s", GetOrientation() == wxVERTICAL ? L"Vertical" : L"Horizontal");
  return strText;
}

// Children stacked vertically choose where they stand across, and the
// other way round.
CCtrlBase::TChildAlignment CBoxSizer::GetChildAlignment()
{
  switch (GetCtrlType())
  {
  case ctrlVerticalSizer:
    return childAlignH;
  case ctrlHorizontalSizer:
    return childAlignV;
  default:
    return childAlignNone;
  }
}

} // namespace VWE
} // namespace KOLVEX
