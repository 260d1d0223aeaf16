/*
 * Finds the node under the pointer and lets CDnDDataObject decide whether the drop may happen and
 * carry it out.
 */
#include "VWXTreeViewDnDDropTarget.h"

#include "VWXDnDDataObject.h"
#include "VWXNodePtr.h"
#include "VWXTreeView.h"

namespace KOLVEX {
namespace VWX {

CTreeViewDnDDropTarget::CTreeViewDnDDropTarget(CTreeView* pView)
  : wxDropTarget(), m_pView(pView), m_pDataObject(new wxTextDataObject(wxEmptyString))
{
  // The base class takes ownership of the data object and deletes it; m_pDataObject is only a
  // second pointer to it.
  SetDataObject(m_pDataObject);
}

// True with a null node is possible: a row such as the dummy item carries none, and CanDropOn then
// gets that null.
bool CTreeViewDnDDropTarget::TargetAt(wxCoord x, wxCoord y, CNodePtr& node) const
{
  if (m_pDataObject == nullptr)
    return false;
  int nFlags = 0;
  wxTreeItemId item = m_pView->HitTest(wxPoint(x, y), nFlags);
  if (!item.IsOk())
    return false;
  node = m_pView->GetNodeFromItemId(item);
  return true;
}

wxDragResult CTreeViewDnDDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult nSuggested)
{
  const wxDragResult nBase = wxDropTarget::OnDragOver(x, y, nSuggested);
  // A base answer other than the suggested one stands, and the node is not asked.
  if (nBase != nSuggested)
    return nBase;
  CNodePtr node;
  if (!TargetAt(x, y, node))
    return wxDragNone;
  return CDnDDataObject::CanDropOn(node) ? nSuggested : wxDragNone;
}

bool CTreeViewDnDDropTarget::OnDrop(wxCoord x, wxCoord y)
{
  CNodePtr node;
  return TargetAt(x, y, node) && CDnDDataObject::CanDropOn(node);
}

// The dragged data itself is never read: the nodes are the clipboard's.
wxDragResult CTreeViewDnDDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult nSuggested)
{
  CNodePtr node;
  if (!TargetAt(x, y, node))
    return wxDragNone;
  return CDnDDataObject::DropOn(node) ? nSuggested : wxDragError;
}

} // namespace VWX
} // namespace KOLVEX
