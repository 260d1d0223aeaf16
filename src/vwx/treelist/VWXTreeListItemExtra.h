#pragma once
// What a control built on the tree list keeps for an item beyond the list's
// own fields (colours, fonts, a selection of its own). The item owns it and
// deletes it with itself.

namespace KOLVEX {
namespace VWX {

class CTreeListItemExtra
{
public:
  virtual ~CTreeListItemExtra() = default;
};

} // namespace VWX
} // namespace KOLVEX
