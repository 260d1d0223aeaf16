#pragma once
// What the design canvas asks of the control tree beside it: items made,
// removed and selected as the form changes, and controls found again by id
// for undo and redo. The designer's tree (CDisplayTree) implements it; tests
// may record the calls.

#include <wx/treebase.h>

#include <cstdint>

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
  virtual void SetSelection(const wxTreeItemId& tItem) = 0;
  // The control shown by an item of the tree; null for a negative id.
  virtual CCtrlBase* GetCtrlBaseFromId(int32_t nCtrlId) = 0;
  // Rebuilds every item from the canvas's root.
  virtual void Populate() = 0;
};

} // namespace VWE
} // namespace KOLVEX
