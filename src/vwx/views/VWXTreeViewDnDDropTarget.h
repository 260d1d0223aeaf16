#pragma once
// Drops onto the node under the pointer. Its data object is a plain empty
// text, so making or destroying a tree view leaves the node clipboard (a
// cut or copy in progress) alone; the dragged nodes are read from there.

#include "VWXNodePtr.h"

#include <wx/dnd.h>

namespace KOLVEX {
namespace VWX {

class CTreeView;

class CTreeViewDnDDropTarget : public wxDropTarget
{
public:
  explicit CTreeViewDnDDropTarget(CTreeView* pView);

  wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult nSuggested) override;
  bool OnDrop(wxCoord x, wxCoord y) override;
  wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult nSuggested) override;

private:
  // False without an item on that row, or without a data object.
  bool TargetAt(wxCoord x, wxCoord y, CNodePtr& node) const;

  CTreeView* m_pView;
  wxTextDataObject* m_pDataObject;
};

} // namespace VWX
} // namespace KOLVEX
