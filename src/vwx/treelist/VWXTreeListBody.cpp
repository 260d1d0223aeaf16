// The item store, the columns and the layout of the tree list's body.

#include "VWXTreeListBody.h"

#include <wx/dcclient.h>
#include <wx/headerctrl.h>
#include <wx/imaglist.h>
#include <wx/settings.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int MARGIN = 2;
// What the header adds to its text.
const int HEADER_PADDING = 24;
const int DEFAULT_COLUMN_WIDTH = 80;

CTreeListItem* Item(const wxTreeItemId& id)
{
  return CTreeListItem::FromId(id);
}

} // namespace

CTreeListBody::CTreeListBody(wxWindow* pParent, wxWindow* pOwner, long nStyle, const wxString& strName)
  : CTreeListBody()
{
  Create(pParent, pOwner, nStyle, strName);
}

CTreeListBody::CTreeListBody() : m_pOwner(nullptr), m_pRoot(new CTreeListItem(nullptr, wxString(), -1, -1, nullptr))
{
  m_pRoot->SetExpanded(true);
}

bool CTreeListBody::Create(wxWindow* pParent, wxWindow* pOwner, long nStyle, const wxString& strName,
                           const wxPoint& tPos, const wxSize& tSize)
{
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxScrolledWindow::Create(pParent, wxID_ANY, tPos, tSize, wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | nStyle,
                                strName))
    return false;
  m_pOwner = pOwner;
  wxScrolledWindow::SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  UpdateRowHeight();
  Bind(wxEVT_PAINT, &CTreeListBody::OnPaint, this);
  Bind(wxEVT_IDLE, &CTreeListBody::OnIdle, this);
  Bind(wxEVT_KEY_DOWN, &CTreeListBody::OnKeyDown, this);
  Bind(wxEVT_CHAR, &CTreeListBody::OnChar, this);
  Bind(wxEVT_LEFT_DOWN, &CTreeListBody::OnLeftDown, this);
  Bind(wxEVT_LEFT_DCLICK, &CTreeListBody::OnLeftDClick, this);
  Bind(wxEVT_RIGHT_DOWN, &CTreeListBody::OnRightDown, this);
  Bind(wxEVT_SET_FOCUS, &CTreeListBody::OnFocus, this);
  Bind(wxEVT_KILL_FOCUS, &CTreeListBody::OnFocus, this);
  return true;
}

CTreeListBody::~CTreeListBody()
{
  m_apRows.clear();
  m_pSelected = nullptr;
  delete m_pRoot;
}

int CTreeListBody::AppendColumn(const wxString& strTitle, int nWidth, wxAlignment eAlign, int nFlags)
{
  const bool bAutomatic = nWidth <= 0 && nWidth != wxCOL_WIDTH_DEFAULT;
  if (nWidth == wxCOL_WIDTH_DEFAULT)
    nWidth = DEFAULT_COLUMN_WIDTH;
  if (bAutomatic)
    nWidth = GetTextExtent(strTitle).x + HEADER_PADDING;
  m_aColumns.emplace_back(strTitle, nWidth, eAlign, nFlags);
  m_abAutomatic.push_back(bAutomatic);
  MeasureAllAgain();
  if (m_pHeader != nullptr)
    m_pHeader->SetColumnCount(GetColumnCount());
  MarkDirty();
  return static_cast<int>(m_aColumns.size()) - 1;
}

void CTreeListBody::ClearColumns()
{
  m_aColumns.clear();
  m_abAutomatic.clear();
  m_nSortColumn = -1;
  if (m_pHeader != nullptr)
    m_pHeader->SetColumnCount(0);
  MarkDirty();
}

int CTreeListBody::GetColumnWidth(unsigned int nColumn) const
{
  return nColumn < m_aColumns.size() ? m_aColumns[nColumn].GetWidth() : 0;
}

void CTreeListBody::SetColumnWidth(unsigned int nColumn, int nWidth)
{
  if (nColumn >= m_aColumns.size() || nWidth <= 0)
    return;
  m_abAutomatic[nColumn] = false;
  SetColumnShownWidth(nColumn, nWidth);
  UpdateVirtualSize();
  Refresh();
}

void CTreeListBody::SetColumnShownWidth(unsigned int nColumn, int nWidth)
{
  if (m_aColumns[nColumn].GetWidth() == nWidth)
    return;
  m_aColumns[nColumn].SetWidth(nWidth);
  if (m_pHeader != nullptr)
    m_pHeader->UpdateColumn(nColumn);
}

void CTreeListBody::SortByColumn(unsigned int nColumn)
{
  if (nColumn >= m_aColumns.size() || !m_aColumns[nColumn].IsSortable())
    return;
  if (m_nSortColumn == static_cast<int>(nColumn))
    m_bSortAscending = !m_bSortAscending;
  else
  {
    if (m_nSortColumn >= 0 && static_cast<unsigned int>(m_nSortColumn) < m_aColumns.size())
    {
      m_aColumns[m_nSortColumn].UnsetAsSortKey();
      if (m_pHeader != nullptr)
        m_pHeader->UpdateColumn(m_nSortColumn);
    }
    m_nSortColumn = static_cast<int>(nColumn);
    m_bSortAscending = true;
  }
  m_aColumns[nColumn].SetSortOrder(m_bSortAscending);
  if (m_pHeader != nullptr)
    m_pHeader->UpdateColumn(nColumn);
  MarkDirty();
}

int CTreeListBody::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
  const unsigned int nColumn = m_nSortColumn < 0 ? 0 : static_cast<unsigned int>(m_nSortColumn);
  return Item(first)->GetText(nColumn).CmpNoCase(Item(second)->GetText(nColumn));
}

CTreeListItem* CTreeListBody::DoInsertItem(CTreeListItem* pParent, CTreeListItem* pPrevious, const wxString& strText,
                                           int nImageClosed, int nImageOpened, wxTreeItemData* pData)
{
  if (pParent == nullptr)
  {
    delete pData;
    return nullptr;
  }
  CTreeListItem* pItem = new CTreeListItem(pParent, strText, nImageClosed, nImageOpened, pData);
  pParent->LinkChild(pItem, pPrevious);
  MarkDirty();
  return pItem;
}

wxTreeItemId CTreeListBody::AppendItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed,
                                       int nImageOpened, wxTreeItemData* pData)
{
  CTreeListItem* pParent = Item(parent);
  CTreeListItem* pItem = DoInsertItem(pParent, pParent == nullptr ? nullptr : pParent->GetLastChild(), strText,
                                      nImageClosed, nImageOpened, pData);
  return pItem == nullptr ? wxTreeItemId() : pItem->GetId();
}

wxTreeItemId CTreeListBody::PrependItem(const wxTreeItemId& parent, const wxString& strText, int nImageClosed,
                                        int nImageOpened, wxTreeItemData* pData)
{
  CTreeListItem* pItem = DoInsertItem(Item(parent), nullptr, strText, nImageClosed, nImageOpened, pData);
  return pItem == nullptr ? wxTreeItemId() : pItem->GetId();
}

wxTreeItemId CTreeListBody::InsertItem(const wxTreeItemId& parent, const wxTreeItemId& previous,
                                       const wxString& strText, int nImageClosed, int nImageOpened,
                                       wxTreeItemData* pData)
{
  CTreeListItem* pParent = Item(parent);
  CTreeListItem* pPrevious = Item(previous);
  if (pPrevious != nullptr && pPrevious->GetParent() != pParent)
    pPrevious = nullptr;
  CTreeListItem* pItem = DoInsertItem(pParent, pPrevious, strText, nImageClosed, nImageOpened, pData);
  return pItem == nullptr ? wxTreeItemId() : pItem->GetId();
}

void CTreeListBody::DeleteItem(const wxTreeItemId& id)
{
  CTreeListItem* pItem = Item(id);
  if (pItem == nullptr || pItem == m_pRoot)
    return;
  const bool bSelectionGone = m_pSelected != nullptr && m_pSelected->IsWithin(pItem);
  if (bSelectionGone)
    m_pSelected = nullptr;
  pItem->GetParent()->UnlinkChild(pItem);
  delete pItem;
  MarkDirty();
  if (bSelectionGone)
    SendEvent(wxEVT_TREE_SEL_CHANGED, nullptr);
}

void CTreeListBody::DeleteAllItems()
{
  const bool bSelectionGone = m_pSelected != nullptr;
  m_pSelected = nullptr;
  m_pRoot->DeleteChildren();
  MarkDirty();
  if (bSelectionGone)
    SendEvent(wxEVT_TREE_SEL_CHANGED, nullptr);
}

wxTreeItemId CTreeListBody::GetItemParent(const wxTreeItemId& item) const
{
  CTreeListItem* pItem = Item(item);
  return pItem == nullptr || pItem->GetParent() == nullptr ? wxTreeItemId() : pItem->GetParent()->GetId();
}

wxTreeItemId CTreeListBody::GetFirstChild(const wxTreeItemId& item) const
{
  CTreeListItem* pItem = Item(item);
  return pItem == nullptr || pItem->GetFirstChild() == nullptr ? wxTreeItemId() : pItem->GetFirstChild()->GetId();
}

wxTreeItemId CTreeListBody::GetNextSibling(const wxTreeItemId& item) const
{
  CTreeListItem* pItem = Item(item);
  return pItem == nullptr || pItem->GetNextSibling() == nullptr ? wxTreeItemId() : pItem->GetNextSibling()->GetId();
}

wxTreeItemId CTreeListBody::GetPrevSibling(const wxTreeItemId& item) const
{
  CTreeListItem* pItem = Item(item);
  return pItem == nullptr || pItem->GetPrevSibling() == nullptr ? wxTreeItemId() : pItem->GetPrevSibling()->GetId();
}

bool CTreeListBody::HasChildren(const wxTreeItemId& item) const
{
  return item.IsOk() && Item(item)->HasChildren();
}

size_t CTreeListBody::GetChildrenCount(const wxTreeItemId& item) const
{
  return item.IsOk() ? Item(item)->GetChildCount() : 0;
}

wxString CTreeListBody::GetItemText(const wxTreeItemId& item, unsigned int nColumn) const
{
  return item.IsOk() ? Item(item)->GetText(nColumn) : wxString();
}

void CTreeListBody::SetItemText(const wxTreeItemId& item, unsigned int nColumn, const wxString& strText)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == nullptr || pItem == m_pRoot || nColumn >= m_aColumns.size() || pItem->GetText(nColumn) == strText)
    return;
  pItem->SetText(nColumn, strText);
  if (m_abAutomatic[nColumn] || static_cast<int>(nColumn) == m_nSortColumn)
    MarkDirty();
  else
    RefreshRow(pItem);
}

int CTreeListBody::GetItemImage(const wxTreeItemId& item, bool bOpened) const
{
  return item.IsOk() ? Item(item)->GetImage(bOpened) : -1;
}

void CTreeListBody::SetItemImage(const wxTreeItemId& item, int nClosed, int nOpened)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == nullptr)
    return;
  pItem->SetImages(nClosed, nOpened);
  RefreshRow(pItem);
}

wxTreeItemData* CTreeListBody::GetItemData(const wxTreeItemId& item) const
{
  return item.IsOk() ? Item(item)->GetData() : nullptr;
}

void CTreeListBody::SetItemData(const wxTreeItemId& item, wxTreeItemData* pData)
{
  if (item.IsOk())
    Item(item)->SetData(pData);
  else
    delete pData;
}

void CTreeListBody::Expand(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == nullptr || pItem == m_pRoot || pItem->IsExpanded() || !pItem->HasChildren())
    return;
  if (!SendVetoable(wxEVT_TREE_ITEM_EXPANDING, pItem))
    return;
  pItem->SetExpanded(true);
  MarkDirty();
  SendEvent(wxEVT_TREE_ITEM_EXPANDED, pItem);
}

void CTreeListBody::Collapse(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == nullptr || pItem == m_pRoot || !pItem->IsExpanded())
    return;
  if (!SendVetoable(wxEVT_TREE_ITEM_COLLAPSING, pItem))
    return;
  pItem->SetExpanded(false);
  MarkDirty();
  SendEvent(wxEVT_TREE_ITEM_COLLAPSED, pItem);
}

void CTreeListBody::Toggle(const wxTreeItemId& item)
{
  if (IsExpanded(item))
    Collapse(item);
  else
    Expand(item);
}

bool CTreeListBody::IsExpanded(const wxTreeItemId& item) const
{
  return item.IsOk() && Item(item)->IsExpanded();
}

void CTreeListBody::Select(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == m_pRoot || pItem == m_pSelected)
    return;
  if (m_pSelected != nullptr)
    RefreshRow(m_pSelected);
  m_pSelected = pItem;
  if (m_pSelected != nullptr)
    RefreshRow(m_pSelected);
}

void CTreeListBody::Unselect(const wxTreeItemId& item)
{
  if (item.IsOk() && Item(item) == m_pSelected)
    Select(wxTreeItemId());
}

bool CTreeListBody::IsSelected(const wxTreeItemId& item) const
{
  return item.IsOk() && Item(item) == m_pSelected;
}

void CTreeListBody::EnsureVisible(const wxTreeItemId& item)
{
  CTreeListItem* pItem = Item(item);
  if (pItem == nullptr || pItem == m_pRoot)
    return;
  std::vector<CTreeListItem*> apAncestors;
  for (CTreeListItem* pParent = pItem->GetParent(); pParent != m_pRoot; pParent = pParent->GetParent())
    apAncestors.push_back(pParent);
  for (CTreeListItem* pAncestor : apAncestors)
    Expand(pAncestor->GetId());
  LayOut();
  if (!pItem->IsLaidOut(m_nLayout))
    return;
  int nStartX = 0, nStartY = 0;
  GetViewStart(&nStartX, &nStartY);
  const int nPage = std::max(1, GetClientSize().y / m_nRowHeight);
  const long nRow = static_cast<long>(pItem->GetRow());
  if (nRow < nStartY)
    Scroll(-1, static_cast<int>(nRow));
  else if (nRow >= nStartY + nPage)
    Scroll(-1, static_cast<int>(nRow - nPage + 1));
}

void CTreeListBody::SetImageList(wxImageList* pImages)
{
  m_pImages = pImages;
  UpdateRowHeight();
  MeasureAllAgain();
  MarkDirty();
}

size_t CTreeListBody::GetRowCount()
{
  LayOut();
  return m_apRows.size();
}

wxTreeItemId CTreeListBody::GetRowItem(size_t nRow)
{
  LayOut();
  return nRow < m_apRows.size() ? m_apRows[nRow]->GetId() : wxTreeItemId();
}

bool CTreeListBody::GetBoundingRect(const wxTreeItemId& item, wxRect& rect)
{
  CTreeListItem* pItem = Item(item);
  LayOut();
  if (pItem == nullptr || pItem == m_pRoot || !pItem->IsLaidOut(m_nLayout))
    return false;
  const wxPoint tTop = CalcScrolledPosition(wxPoint(GetIndent(pItem), static_cast<int>(pItem->GetRow()) * m_nRowHeight));
  rect = wxRect(tTop.x, tTop.y, std::max(0, GetTotalWidth() - GetIndent(pItem)), m_nRowHeight);
  return true;
}

wxTreeItemId CTreeListBody::HitTest(const wxPoint& tPoint, EHit& eHit)
{
  eHit = HIT_NOWHERE;
  LayOut();
  const wxPoint tLogical = CalcUnscrolledPosition(tPoint);
  if (tLogical.y < 0 || tLogical.x < 0 || tLogical.x >= std::max(GetTotalWidth(), GetClientSize().x))
    return wxTreeItemId();
  const size_t nRow = static_cast<size_t>(tLogical.y / m_nRowHeight);
  if (nRow >= m_apRows.size())
    return wxTreeItemId();
  CTreeListItem* pItem = m_apRows[nRow];
  const int nIndent = GetIndent(pItem);
  const bool bInFirstColumn = m_aColumns.empty() || tLogical.x < m_aColumns[0].GetWidth();
  eHit = pItem->HasChildren() && bInFirstColumn && tLogical.x >= nIndent && tLogical.x < nIndent + INDENT
           ? HIT_EXPANDER
           : HIT_ROW;
  return pItem->GetId();
}

bool CTreeListBody::SetBackgroundColour(const wxColour& colour)
{
  if (!wxScrolledWindow::SetBackgroundColour(colour))
    return false;
  Refresh();
  return true;
}

bool CTreeListBody::SetForegroundColour(const wxColour& colour)
{
  if (!wxScrolledWindow::SetForegroundColour(colour))
    return false;
  Refresh();
  return true;
}

void CTreeListBody::ScrollWindow(int dx, int dy, const wxRect* pRect)
{
  wxScrolledWindow::ScrollWindow(dx, dy, pRect);
  if (dx != 0 && m_pHeader != nullptr)
    m_pHeader->ScrollWindow(dx, 0);
}

void CTreeListBody::MarkDirty()
{
  if (m_bDirty)
    return;
  m_bDirty = true;
  Refresh();
}

void CTreeListBody::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  LayOut();
}

void CTreeListBody::LayOut()
{
  if (!m_bDirty)
    return;
  m_bDirty = false;
  if (++m_nLayout == 0)
    ++m_nLayout;
  m_apRows.clear();
  if (IsRootShown())
    LayOutItem(m_pRoot);
  else
    LayOutChildren(m_pRoot);
  UpdateVirtualSize();
  Refresh();
}

void CTreeListBody::LayOutChildren(CTreeListItem* pParent)
{
  if (m_nSortColumn < 0 || pParent->GetChildCount() < 2)
  {
    for (CTreeListItem* pChild = pParent->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
      LayOutItem(pChild);
    return;
  }
  std::vector<CTreeListItem*> apChildren;
  apChildren.reserve(pParent->GetChildCount());
  for (CTreeListItem* pChild = pParent->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    apChildren.push_back(pChild);
  std::stable_sort(apChildren.begin(), apChildren.end(), [this](CTreeListItem* pFirst, CTreeListItem* pSecond) {
    const int nOrder = OnCompareItems(pFirst->GetId(), pSecond->GetId());
    return m_bSortAscending ? nOrder < 0 : nOrder > 0;
  });
  for (CTreeListItem* pChild : apChildren)
    LayOutItem(pChild);
}

void CTreeListBody::LayOutItem(CTreeListItem* pItem)
{
  pItem->SetRow(m_apRows.size(), m_nLayout);
  m_apRows.push_back(pItem);
  if (pItem->IsExpanded())
    LayOutChildren(pItem);
}

void CTreeListBody::UpdateVirtualSize()
{
  if (std::find(m_abAutomatic.begin(), m_abAutomatic.end(), true) != m_abAutomatic.end())
  {
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (CTreeListItem* pItem : m_apRows)
      if (!pItem->IsMeasured(m_nMeasures))
        MeasureItem(pItem, dc);
  }
  SetScrollRate(8, m_nRowHeight);
  SetVirtualSize(GetTotalWidth(), static_cast<int>(m_apRows.size()) * m_nRowHeight);
}

void CTreeListBody::MeasureItem(CTreeListItem* pItem, wxDC& dc)
{
  pItem->SetMeasured(m_nMeasures);
  for (unsigned int nColumn = 0; nColumn < m_aColumns.size(); ++nColumn)
  {
    if (!m_abAutomatic[nColumn])
      continue;
    const wxString& strText = pItem->GetText(nColumn);
    int nWidth = strText.empty() ? 0 : dc.GetTextExtent(strText).x;
    nWidth += 2 * CELL_PADDING;
    if (nColumn == 0)
      nWidth += GetIndent(pItem) + INDENT + GetImageWidth();
    if (nWidth > m_aColumns[nColumn].GetWidth())
      SetColumnShownWidth(nColumn, nWidth);
  }
}

void CTreeListBody::MeasureAllAgain()
{
  if (++m_nMeasures == 0)
    ++m_nMeasures;
}

void CTreeListBody::SetRowHeight(int nHeight)
{
  if (nHeight == m_nRowHeight || nHeight <= 0)
    return;
  m_nRowHeight = nHeight;
  MarkDirty();
}

void CTreeListBody::UpdateRowHeight()
{
  int nHeight = GetCharHeight() + 4;
  if (m_pImages != nullptr && m_pImages->GetImageCount() > 0)
  {
    int nImageWidth = 0, nImageHeight = 0;
    m_pImages->GetSize(0, nImageWidth, nImageHeight);
    if (nHeight < nImageHeight)
      nHeight = nImageHeight + 4;
  }
  m_nRowHeight = nHeight <= 29 ? nHeight + 2 : nHeight + nHeight / 10;
}

int CTreeListBody::GetTotalWidth() const
{
  int nWidth = 0;
  for (const wxHeaderColumnSimple& tColumn : m_aColumns)
    nWidth += tColumn.GetWidth();
  return nWidth;
}

int CTreeListBody::GetIndent(const CTreeListItem* pItem) const
{
  return MARGIN + INDENT * static_cast<int>(pItem->GetLevel() - 1);
}

int CTreeListBody::GetImageWidth() const
{
  if (m_pImages == nullptr || m_pImages->GetImageCount() == 0)
    return 0;
  int nWidth = 0, nHeight = 0;
  m_pImages->GetSize(0, nWidth, nHeight);
  return nWidth + 2;
}

void CTreeListBody::RefreshRow(const CTreeListItem* pItem)
{
  if (m_bDirty || !pItem->IsLaidOut(m_nLayout))
    return;
  const wxPoint tTop = CalcScrolledPosition(wxPoint(0, static_cast<int>(pItem->GetRow()) * m_nRowHeight));
  RefreshRect(wxRect(0, tTop.y, GetClientSize().x, m_nRowHeight));
}

} // namespace VWX
} // namespace KOLVEX
