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
  ~CSplitPspTB() override;
  CSplitPspTB(const CSplitPspTB&) = delete;
  CSplitPspTB& operator=(const CSplitPspTB&) = delete;

  // Makes the filter bar on the first call, then points it at the node.
  void SetNode(CNodePtr node);
  // Every tool goes but the filter bar, which is only taken off the
  // toolbar: the perspective's tools are added again before it, and a
  // user who refreshed the repositories still has the box and the text
  // typed in it.
  void Reset();
  // Puts the filter bar Reset took off back at the toolbar's right end,
  // after the perspective's tools; then the toolbar is realized.
  void EndTools();
  void OnSize(int) {}

  CFilterCtrl* GetFilterBar() const { return m_pFilterBar; }

private:
  void AppendFilterBar(wxToolBarToolBase* pTool);

  CPerspectivePtr m_tPerspective;
  CFilterCtrl* m_pFilterBar;
  // The filter bar's tool between Reset and EndTools, owned here meanwhile.
  wxToolBarToolBase* m_pTakenFilterTool;
};

} // namespace VWX
} // namespace KOLVEX
