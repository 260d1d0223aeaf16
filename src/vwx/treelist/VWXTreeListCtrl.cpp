/*
 * Joins a scrolled body and optional column headings into one control. The body holds the items
 * and columns and does the work, while this window stacks the two in a sizer and passes colours
 * and focus down to the body.
 */
#include "VWXTreeListCtrl.h"

#include "VWXTreeListHeader.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CTreeListCtrl::CTreeListCtrl(wxWindow* pParent, wxWindowID id, const wxPoint& tPos, const wxSize& tSize, long nStyle)
  : wxWindow(pParent, id, tPos, tSize, nStyle), m_pBody(new CTreeListBody(this, this))
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  if ((nStyle & NO_HEADER) == 0)
  {
    // The body has to exist first, since the header reads its columns from it.
    m_pHeader = new CTreeListHeader(this, m_pBody);
    m_pBody->SetHeader(m_pHeader);
    pSizer->Add(m_pHeader, wxSizerFlags().Expand());
  }
  pSizer->Add(m_pBody, wxSizerFlags(1).Expand());
  SetSizer(pSizer);
  wxWindow::SetBackgroundColour(m_pBody->GetBackgroundColour());
}

bool CTreeListCtrl::SetBackgroundColour(const wxColour& colour)
{
  const bool bChanged = wxWindow::SetBackgroundColour(colour);
  // The body is called before bChanged is tested; the other way round, a change here would
  // short-circuit the call and leave the body in its old colour.
  return m_pBody->SetBackgroundColour(colour) || bChanged;
}

bool CTreeListCtrl::SetForegroundColour(const wxColour& colour)
{
  const bool bChanged = wxWindow::SetForegroundColour(colour);
  return m_pBody->SetForegroundColour(colour) || bChanged;
}

void CTreeListCtrl::SetFocus()
{
  m_pBody->SetFocus();
}

} // namespace VWX
} // namespace KOLVEX
