/*
 * Shows a node's direct children in a one-column report. Initialise has to make the column before
 * Populate runs, as report rows show their text in columns.
 */
#include "VWXStreamTypeListView.h"

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeListView::CStreamTypeListView(wxWindow* pParent, CPerspectivePtr perspective)
  : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE),
    IWndDetail(perspective, WND_TYPE_STREAM_TYPE_LIST, false)
{
}

void CStreamTypeListView::Initialise()
{
  if (GetColumnCount() == 0)
    AppendColumn(L"Name", wxLIST_FORMAT_LEFT, 240);
}

void CStreamTypeListView::SetNode(CNodePtr node)
{
  IWndDetail::SetNode(node);
  if (!node)
    DeleteAllItems();
}

void CStreamTypeListView::Populate()
{
  DeleteAllItems();
  CNodePtr node = GetNode();
  if (!node)
    return;
  const VCM::CArray<CNodePtr>& aChildren = node->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    // Null children are skipped, so the row index is the current item count, not i: children A,
    // null, B become rows 0 and 1.
    if (aChildren[i])
      InsertItem(GetItemCount(), aChildren[i]->GetTreeTxt());
  }
}

} // namespace VWX
} // namespace KOLVEX
