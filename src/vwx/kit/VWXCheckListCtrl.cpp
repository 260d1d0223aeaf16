/*
 * Keeps one tick per row in m_aChecked and lets the virtual list ask for texts and ticks by row
 * number. Key presses and box clicks both end in Check, which changes the stored tick and redraws
 * that row. The number of rows is fixed at construction.
 */
#include "VWXCheckListCtrl.h"

#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Room for the box before the text and a little after it.
const int BOX_AND_MARGINS = 48;

} // namespace

wxBEGIN_EVENT_TABLE(CCheckListCtrl, wxListCtrl)
  EVT_KEY_DOWN(CCheckListCtrl::OnKeyDown)
  EVT_LIST_ITEM_CHECKED(wxID_ANY, CCheckListCtrl::OnItemChecked)
  EVT_LIST_ITEM_UNCHECKED(wxID_ANY, CCheckListCtrl::OnItemUnchecked)
  EVT_SIZE(CCheckListCtrl::OnSize)
wxEND_EVENT_TABLE()

CCheckListCtrl::CCheckListCtrl(wxWindow* pParent, unsigned int nRows, TRowText fnText, const wxString& strWidest)
  : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxBORDER_THEME),
    m_fnText(std::move(fnText)),
    m_aChecked(nRows, false),
    m_nTextWidth(0)
{
  EnableCheckBoxes();
  AppendColumn(wxString());
  // A widest text of 200 pixels gives 248, the least width FitColumn will set.
  m_nTextWidth = GetTextExtent(strWidest).GetWidth() + BOX_AND_MARGINS;
  SetItemCount(static_cast<long>(nRows));
  FitColumn();
}

wxString CCheckListCtrl::GetString(unsigned int nRow) const
{
  return nRow < m_aChecked.size() ? m_fnText(nRow) : wxString();
}

// A row out of range or a tick that is already right returns early, without a redraw.
void CCheckListCtrl::Check(unsigned int nRow, bool bCheck)
{
  if (nRow >= m_aChecked.size() || m_aChecked[nRow] == bCheck)
    return;
  m_aChecked[nRow] = bCheck;
  RefreshItem(static_cast<long>(nRow));
}

void CCheckListCtrl::SetChecks(std::vector<bool> aChecked)
{
  // Cuts a longer vector as well as filling a shorter one, so the ticks keep matching the item
  // count.
  aChecked.resize(m_aChecked.size(), false);
  m_aChecked = std::move(aChecked);
  Refresh();
}

wxString CCheckListCtrl::OnGetItemText(long nRow, long /*nColumn*/) const
{
  return nRow >= 0 ? GetString(static_cast<unsigned int>(nRow)) : wxString();
}

bool CCheckListCtrl::OnGetItemIsChecked(long nRow) const
{
  return nRow >= 0 && IsChecked(static_cast<unsigned int>(nRow));
}

void CCheckListCtrl::OnKeyDown(wxKeyEvent& event)
{
  const long nFocus = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  // Other keys, Space with a modifier, and Space without a focused row go on to the list's own
  // handling.
  if (event.GetKeyCode() != WXK_SPACE || event.GetModifiers() != wxMOD_NONE || nFocus < 0)
  {
    event.Skip();
    return;
  }
  const unsigned int nRow = static_cast<unsigned int>(nFocus);
  Check(nRow, !IsChecked(nRow));
}

// The list's own box click: it reads the tick from here and tells the new
// one, which the row keeps.
void CCheckListCtrl::OnItemChecked(wxListEvent& event)
{
  if (event.GetIndex() >= 0)
    Check(static_cast<unsigned int>(event.GetIndex()), true);
}

void CCheckListCtrl::OnItemUnchecked(wxListEvent& event)
{
  if (event.GetIndex() >= 0)
    Check(static_cast<unsigned int>(event.GetIndex()), false);
}

void CCheckListCtrl::OnSize(wxSizeEvent& event)
{
  // Skip lets the list handle its resize too.
  event.Skip();
  FitColumn();
}

void CCheckListCtrl::FitColumn()
{
  // With a text width of 248, a client width of 300 gives 300, while 200 gives 248 and the list
  // scrolls sideways.
  const int nWidth = std::max(m_nTextWidth, GetClientSize().GetWidth());
  if (GetColumnCount() > 0 && GetColumnWidth(0) != nWidth)
    SetColumnWidth(0, nWidth);
}

} // namespace VWX
} // namespace KOLVEX
