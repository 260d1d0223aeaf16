#pragma once
// The controller side of a notebook perspective: the window beside the
// notebook, as a rule a tree of the perspective's nodes, whose selection
// decides what the notebook shows and which follows what it shows. A
// mix-in: each controller derives from a window class and from this.

#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CTreeView;

class CPspCtrler
{
public:
  explicit CPspCtrler(CPerspectivePtr perspective) : m_tPerspective(perspective) {}
  CPspCtrler(const CPspCtrler&) = delete;
  CPspCtrler& operator=(const CPspCtrler&) = delete;
  virtual ~CPspCtrler() {}

  // --- the virtual slots, in order ---
  // Both reach the tree view when there is one.
  virtual void Populate();
  virtual void OnInitialize() {}
  // The tree's selection follows the node shown, opening nothing.
  virtual void SetDisplayNode(CNodePtr node);
  virtual wxWindow* GetWxWnd() = 0;
  // Null for a controller without a tree.
  virtual CTreeView* GetTreeView() = 0;

  CPerspectivePtr GetPerspective() const { return m_tPerspective; }

private:
  CPerspectivePtr m_tPerspective;
};

} // namespace VWX
} // namespace KOLVEX
