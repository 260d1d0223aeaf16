// Dragging out of a tree view, and the selection written as a path of item
// texts and selected again from one.

#include "VWXTreeView.h"

#include "VWXDnDDataObject.h"
#include "VWXNode.h"

#include <wx/dnd.h>
#include <wx/tokenzr.h>

namespace KOLVEX {
namespace VWX {

namespace {

CTreeView::TDragRunner& DragRunner()
{
  static CTreeView::TDragRunner s_fnRunner;
  return s_fnRunner;
}

wxDragResult RunDrag(wxWindow* pSource, wxDataObject& data, int nFlags)
{
  if (DragRunner())
    return DragRunner()(pSource, data, nFlags);
  wxDropSource tSource(data, pSource);
  return tSource.DoDragDrop(nFlags);
}

} // namespace

void CTreeView::SetDragRunner(TDragRunner fnRunner)
{
  DragRunner() = fnRunner;
}

void CTreeView::OnTreeBeginDrag(wxTreeEvent& event)
{
  CNodePtr node = GetNodeFromItemId(event.GetItem());
  if (!node)
    return;
  const VCM::CString strFile = node->GetFileDnDSource();
  if (!strFile.IsEmpty())
  {
    wxFileDataObject tFiles;
    tFiles.AddFile(strFile.wc_str());
    RunDrag(this, tFiles, wxDrag_CopyOnly);
    return;
  }
  if (!node->CanDrag())
    return;
  CDnDDataObject tNodes;
  tNodes.Add(node);
  RunDrag(this, tNodes, wxDrag_CopyOnly);
}

VCM::CString CTreeView::ExportSelection()
{
  VCM::CString strPath;
  for (wxTreeItemId item = GetSelection(); item.IsOk() && !HasRootItem(item); item = GetItemParent(item))
  {
    VCM::CString strNext;
    strNext.DoFormatUnicode(L"%s|%s", GetItemText(item).wc_str(), strPath.wc_str());
    strPath = strNext;
  }
  return strPath;
}

bool CTreeView::ImportSelection(const VCM::CString& strPath)
{
  wxStringTokenizer tNames(wxString(strPath.wc_str()), L"|");
  if (!tNames.HasMoreTokens())
    return false;
  wxTreeItemId current = GetRootItem();
  while (tNames.HasMoreTokens())
  {
    const wxString strName = tNames.GetNextToken();
    wxTreeItemId match;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = GetFirstChild(current, cookie); child.IsOk(); child = GetNextChild(current, cookie))
    {
      if (GetItemText(child).CmpNoCase(strName) == 0)
      {
        match = child;
        break;
      }
    }
    if (!match.IsOk())
    {
      SelectItem(current);
      return false;
    }
    current = match;
    if (CNodePtr node = GetNodeFromItemId(current))
    {
      node->DoTreeExpansion(GetOwnerPerspective());
      DoItemExpanding(node, current);
    }
  }
  SelectItem(current);
  EnsureVisible(current);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
