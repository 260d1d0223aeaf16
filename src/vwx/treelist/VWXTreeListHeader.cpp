/*
 * Turns heading clicks into sorting and divider drags into column widths, both carried out by the
 * body. It keeps no column data, so GetColumn answers from the body each time.
 */
#include "VWXTreeListHeader.h"

#include "VWXTreeListBody.h"

namespace KOLVEX {
namespace VWX {

CTreeListHeader::CTreeListHeader(wxWindow* pParent, CTreeListBody* pBody)
  : wxHeaderCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0), m_pBody(pBody)
{
  Bind(wxEVT_HEADER_CLICK, &CTreeListHeader::OnClick, this);
  // Both resize events share a handler, so the body follows the divider during the drag as well as
  // at its end.
  Bind(wxEVT_HEADER_RESIZING, &CTreeListHeader::OnResize, this);
  Bind(wxEVT_HEADER_END_RESIZE, &CTreeListHeader::OnResize, this);
}

const wxHeaderColumn& CTreeListHeader::GetColumn(unsigned int nColumn) const
{
  return m_pBody->GetColumn(nColumn);
}

void CTreeListHeader::OnClick(wxHeaderCtrlEvent& event)
{
  // A negative column would become a huge index when cast to unsigned.
  if (event.GetColumn() >= 0)
    m_pBody->SortByColumn(static_cast<unsigned int>(event.GetColumn()));
}

void CTreeListHeader::OnResize(wxHeaderCtrlEvent& event)
{
  if (event.GetColumn() >= 0)
    m_pBody->SetColumnWidth(static_cast<unsigned int>(event.GetColumn()), event.GetWidth());
}

} // namespace VWX
} // namespace KOLVEX
