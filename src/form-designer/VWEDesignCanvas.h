#pragma once
// What a control asks of the design canvas that owns it. The canvas
// (CDisplayPanel) implements it; tests give a stub.

namespace KOLVEX {
namespace VWE {

class CCtrlBase;
class IFieldSource;

class IDesignCanvas
{
public:
  virtual ~IDesignCanvas() {}
  // Null while no selection is made.
  virtual CCtrlBase* GetSelectedCtrl() const = 0;
  // Null where no issue type's fields can be had.
  virtual IFieldSource* GetFieldSource() const = 0;
  // A click on a control on the canvas selects it, the tree's item too when
  // asked.
  virtual void SetSelection(CCtrlBase* pCtrl, bool bUpdateTree) = 0;
};

} // namespace VWE
} // namespace KOLVEX
