#pragma once
// The filter toolbar of a split perspective: the perspective's own tools,
// then, once a node is on display, the filter bar at the right end.

#include "VWXNodePtr.h"
#include "VWXPerspectivePtr.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CFilterCtrl;

class CSplitPspTB : public wxToolBar
{
public:
  CSplitPspTB(wxWindow* pParent, CPerspectivePtr perspective);

  // Makes the filter bar on the first call after a reset, then points it at
  // the node.
  void SetNode(CNodePtr node);
  // Every tool goes, the filter bar with it.
  void Reset();
  void OnSize(int) {}

  CFilterCtrl* GetFilterBar() const { return m_pFilterBar; }

private:
  CPerspectivePtr m_tPerspective;
  CFilterCtrl* m_pFilterBar;
};

} // namespace VWX
} // namespace KOLVEX
