/*
 * Keeps a project item in an empty panel. SetNode stores the node through the detail-window base;
 * Populate and an empty node do no more than ask the panel to repaint.
 */
#include "VWXStreamTypeChartView.h"

namespace KOLVEX {
namespace VWX {

CStreamTypeChartView::CStreamTypeChartView(wxWindow* pParent, CPerspectivePtr perspective)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    IWndDetail(perspective, WND_TYPE_STREAM_TYPE_CHART, false)
{
}

void CStreamTypeChartView::Initialise()
{
  SetBackgroundStyle(wxBG_STYLE_SYSTEM);
}

void CStreamTypeChartView::SetNode(CNodePtr node)
{
  IWndDetail::SetNode(node);
  if (!node)
    wxPanel::Refresh();
}

void CStreamTypeChartView::Populate()
{
  wxPanel::Refresh();
}

} // namespace VWX
} // namespace KOLVEX
