#pragma once
// What the design canvas asks of the control tree beside it: items made,
// removed and selected as the form changes. The designer's tree implements
// it; tests record the calls.

#include <wx/treebase.h>

namespace KOLVEX {
namespace VWE {

class CCtrlBase;

class IControlTree
{
public:
  virtual ~IControlTree() {}
  // Makes the items of the control and its whole subtree under the parent's
  // item: behind the previous item, or, without one, first or last; each
  // control keeps its own item.
  virtual wxTreeItemId InsertCtrl(const wxTreeItemId& tParent, CCtrlBase* pCtrl, const wxTreeItemId& tPrevious,
                                  bool bFirst) = 0;
  // Removes the item and the items below it.
  virtual void Delete(const wxTreeItemId& tItem) = 0;
  virtual void SetSelection(CCtrlBase* pCtrl) = 0;
  // Rebuilds every item from the canvas's root.
  virtual void Populate() = 0;
};

} // namespace VWE
} // namespace KOLVEX
