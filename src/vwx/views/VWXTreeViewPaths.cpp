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

// A drag offers the file a node names or, failing that, the node itself, and either one goes
// through RunDrag to a replaceable runner or the toolkit's drop source. The runner is one static
// shared by all trees. ExportSelection climbs from the selected item towards the root, and
// ImportSelection follows the same names down again, using FindChildNamed at each level.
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

// Nodes such as "My Issues (3)" carry a count in their text; the count
// changes between the time a path is stored and the time it is restored.
wxString WithoutCount(const wxString& strText)
{
  if (!strText.EndsWith(L")"))
    return strText;
  const size_t nOpen = strText.rfind(L" (");
  // At least one character must stand between the brackets: "My Issues (3)" has nOpen 9 and length
  // 13, so 12 > 12 lets it through, while "Name ()" comes back whole.
  if (nOpen == wxString::npos || nOpen + 3 > strText.length() - 1)
    return strText;
  for (size_t n = nOpen + 2; n + 1 < strText.length(); ++n)
    if (!wxIsdigit(strText[n]))
      return strText;
  return strText.Left(nOpen);
}

} // namespace

void CTreeView::SetDragRunner(TDragRunner fnRunner)
{
  // An empty function brings back the toolkit's own drag, since RunDrag tests the runner on each
  // call.
  DragRunner() = fnRunner;
}

void CTreeView::OnTreeBeginDrag(wxTreeEvent& event)
{
  CNodePtr node = GetNodeFromItemId(event.GetItem());
  if (!node)
    return;
  // Asked before CanDrag, so a node with a file is dragged even where CanDrag would refuse.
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
    // Each parent goes in front: B selected under A gives "B|", then "A|B|". The tokenizer in
    // ImportSelection returns no empty name for the final bar.
    strNext.DoFormatUnicode(L"%s|%s", GetItemText(item).wc_str(), strPath.wc_str());
    strPath = strNext;
  }
  return strPath;
}

wxTreeItemId CTreeView::FindChildNamed(const wxTreeItemId& parent, const wxString& strName)
{
  wxTreeItemId counted;
  const wxString strBare = WithoutCount(strName);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = GetFirstChild(parent, cookie); child.IsOk(); child = GetNextChild(parent, cookie))
  {
    const wxString strText = GetItemText(child);
    if (strText.CmpNoCase(strName) == 0)
      return child;
    // Only the first such child is kept, and the loop goes on because an exact match further down
    // wins. A stored "My Issues (3)" thus finds "My Issues (5)".
    if (!counted.IsOk() && WithoutCount(strText).CmpNoCase(strBare) == 0)
      counted = child;
  }
  return counted;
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
    wxTreeItemId match = FindChildNamed(current, strName);
    if (!match.IsOk())
    {
      // The deepest item reached stays selected although the result is false; that is the root if
      // the first name fails.
      SelectItem(current);
      return false;
    }
    current = match;
    if (CNodePtr node = GetNodeFromItemId(current))
    {
      // Must come before the next name is looked up, as FindChildNamed sees only items already in
      // the tree.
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
