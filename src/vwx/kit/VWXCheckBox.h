#pragma once
// The theme's text colour for a check box made elsewhere (from a resource,
// say); its background stays the parent's.

class wxCheckBox;

namespace KOLVEX {
namespace VWX {

class CCheckBox
{
public:
  CCheckBox() = delete;

  static void UpdateColours(wxCheckBox* pCtrl);
};

} // namespace VWX
} // namespace KOLVEX
