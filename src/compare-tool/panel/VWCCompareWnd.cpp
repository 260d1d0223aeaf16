/*
 * Takes the pairs of a comparison as they are found and grows two facing trees from them.
 * BeginDataAdd loads styles and list options, the Add and CloseFolder calls extend both trees in
 * parallel, and EndDataAdd prunes folders, then sets positions and bars. Afterwards the window is
 * the go-between: a tree reports a selection, expansion or bar change here, and it is carried out
 * with the in-sync flag raised on the trees being changed, so that it is not reported back. The
 * vertical position lives in m_nScrollPos, which the trees read through GetScrollPos.
 */
#include "VWCCompareWnd.h"

#include "VROCompareSchemes.h"
#include "VROOptionsConfig.h"
#include "VWCComparePanel.h"
#include "VWCCompareTree.h"

#include <wx/settings.h>
#include <wx/splitter.h>

#include <algorithm>

namespace KOLVEX {
namespace VWC {

namespace {

typedef CCompareTreeData::TType TType;

struct TStateRow
{
  TType eLeft;
  TType eRight;
  int nFileBit;
};

// By the pair's state: the two rows' types and the list-option bit that
// lets a file pair through.
const TStateRow STATE_ROWS[] = {
  {CCompareTreeData::typeMatching, CCompareTreeData::typeMatching, 1},
  {CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, 2},
  {CCompareTreeData::typeAdded, CCompareTreeData::typeMissing, 4},
  {CCompareTreeData::typeMissing, CCompareTreeData::typeAdded, 8},
};

// The state's number is the index, so STATE_ROWS must keep the order of TState's values. State 3
// gives a missing row on the left, an added one on the right and bit 8; a number outside 0 to 3 is
// treated as 0, a matching pair.
const TStateRow& RowOf(CCompareOutputBase::TState state)
{
  const int n = static_cast<int>(state);
  return STATE_ROWS[n >= 0 && n < 4 ? n : 0];
}

// In pixels. A minimum above zero keeps both panes; with zero, dragging the sash to an edge would
// remove one.
const int MIN_PANE = 20;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CCompareWnd, wxScrolledWindow)
  EVT_SCROLLWIN_TOP(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_BOTTOM(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_LINEUP(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_LINEDOWN(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_PAGEUP(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_PAGEDOWN(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_THUMBTRACK(CCompareWnd::OnScroll)
  EVT_SCROLLWIN_THUMBRELEASE(CCompareWnd::OnScroll)
  EVT_SIZE(CCompareWnd::OnSize)
wxEND_EVENT_TABLE()
// clang-format on

CCompareWnd::CCompareWnd(wxWindow* pParent, CComparePanel* pPanel)
  : wxScrolledWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL,
                     L"wxtreelistmainwindow"),
    m_pPanel(pPanel), m_pSplitter(nullptr), m_pLeft(nullptr), m_pRight(nullptr),
    m_bAdjusting(false), m_bAdding(false), m_nListOptions(0), m_nScrollPos(0)
{
  // The trees are drawn at the bar's position; the window itself never
  // moves its children.
  EnableScrolling(false, false);
  m_pSplitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, L"splitter");
  m_pLeft = new CCompareTree(m_pSplitter, this, true);
  m_pRight = new CCompareTree(m_pSplitter, this, false);
  m_pSplitter->SplitVertically(m_pLeft, m_pRight);
  m_pSplitter->SetSashGravity(0.5);
  m_pSplitter->SetMinimumPaneSize(MIN_PANE);
  SetMinSize(wxSize(200, 200));
  m_pSplitter->SetSize(GetClientSize());
  AdjustBars();
}

CCompareWnd::~CCompareWnd() = default;

// ---- the walk

void CCompareWnd::BeginDataAdd()
{
  m_bAdding = true;
  VRO::COptionsConfig options;
  const wxFont tGui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  VRO::TCompareFonts fonts = VRO::s_tCompDefaultFontsScheme;
  options.GetCompareFonts(fonts, tGui.GetStyle(), tGui.GetWeight(), VCM::CString(tGui.GetFaceName()),
                          tGui.GetUnderlined());
  // The styles must be rebuilt before RefreshStyles, because the trees read them back from m_fonts
  // through GetRowStyle.
  m_fonts.Construct(fonts, m_pLeft->GetFont().GetPointSize());
  m_pLeft->RefreshStyles();
  m_pRight->RefreshStyles();
  m_nListOptions = options.GetCompareListOptions();
  Freeze();
}

// Links both rows or neither, so a link is mutual. A pair with an invalid row stays unlinked, and
// RepeatOnTwin then leaves it alone.
void CCompareWnd::LinkTwins(const wxTreeItemId& left, const wxTreeItemId& right)
{
  CCompareTreeData* pLeft = left.IsOk() ? static_cast<CCompareTreeData*>(m_pLeft->GetItemData(left)) : nullptr;
  CCompareTreeData* pRight = right.IsOk() ? static_cast<CCompareTreeData*>(m_pRight->GetItemData(right)) : nullptr;
  if (pLeft == nullptr || pRight == nullptr)
    return;
  pLeft->m_otherItem = right;
  pRight->m_otherItem = left;
}

void CCompareWnd::AddFolder(int nLeft, int nRight, const VCM::CString& strName, TState state)
{
  const TStateRow& row = RowOf(state);
  LinkTwins(m_pLeft->AddFolder(nLeft, strName, row.eLeft), m_pRight->AddFolder(nRight, strName, row.eRight));
}

void CCompareWnd::AddFile(int nLeft, int nRight, const VCM::CString& strName, TState state)
{
  const TStateRow& row = RowOf(state);
  // A pair is dropped as a whole, which keeps the trees aligned. Options 5 (1 + 4) pass matching
  // files and those added on the left; a changed file has bit 2, 5 & 2 is 0, and neither tree gets
  // a row.
  if ((m_nListOptions & row.nFileBit) == 0)
    return;
  LinkTwins(m_pLeft->AddFile(nLeft, strName, row.eLeft), m_pRight->AddFile(nRight, strName, row.eRight));
}

void CCompareWnd::CloseFolder(TState state)
{
  const TStateRow& row = RowOf(state);
  m_pLeft->CloseFolder(row.eLeft);
  m_pRight->CloseFolder(row.eRight);
}

void CCompareWnd::EndDataAdd()
{
  // Pruning deletes rows, so it comes before the positions are calculated. Both trees get the same
  // mask and come to the same verdict on facing folders.
  m_pLeft->ClearBadFolders(m_nListOptions);
  m_pRight->ClearBadFolders(m_nListOptions);
  m_bAdding = false;
  if (IsFrozen())
    Thaw();
  m_pLeft->CalculatePositions();
  m_pRight->CalculatePositions();
  m_pSplitter->SetSize(GetClientSize());
  AdjustBars();
}

void CCompareWnd::ResetTrees()
{
  for (CCompareTree* pTree : {m_pLeft, m_pRight})
  {
    pTree->SetInSync(true);
    pTree->DeleteChildren(pTree->GetRootItem());
    pTree->SetInSync(false);
  }
}

// ---- what the panel asks

CCompareTreeData* CCompareWnd::GetSelectedData() const
{
  return m_pLeft->GetSelectedData();
}

bool CCompareWnd::GetSelectedFiles(int& nLeft, VCM::CFilePath& leftPath, int& nRight,
                                   VCM::CFilePath& rightPath) const
{
  // Both trees are asked before the answers are combined, as a side that answers false can still
  // set its number. For a file new on the right, the left tree gives the placeholder's number and
  // false, and the result is true.
  nLeft = nRight = -1;
  const bool bLeft = m_pLeft->GetSelectedFileData(nLeft, leftPath);
  const bool bRight = m_pRight->GetSelectedFileData(nRight, rightPath);
  return bRight || bLeft;
}

void CCompareWnd::SetFlatMode(bool bFlat)
{
  m_pLeft->SetFlatMode(bFlat);
  m_pRight->SetFlatMode(bFlat);
}

CCompareTree* CCompareWnd::GetOtherTree(CCompareTree* pTree) const
{
  return pTree == m_pLeft ? m_pRight : m_pLeft;
}

// ---- keeping the trees in step

TCompareRowStyle CCompareWnd::GetRowStyle(CCompareTreeData::TType eType) const
{
  return m_fonts.Of(eType);
}

// Called while the tree's selection is still changing; the tree vetoes that change afterwards, as
// the selection is made here on both sides. The flags must be up first, or the events raised by
// SetSelection would lead back here. The panel is told last, when both trees agree.
void CCompareWnd::OnItemSelected(CCompareTree* pTree, CCompareTreeData* pData)
{
  CCompareTree* pOther = GetOtherTree(pTree);
  pTree->SetInSync(true);
  pOther->SetInSync(true);
  pTree->SetSelection(pData != nullptr ? pData->GetId() : wxTreeItemId());
  pOther->SetSelection(pData != nullptr ? pData->m_otherItem : wxTreeItemId());
  pTree->SetInSync(false);
  pOther->SetInSync(false);
  if (m_pPanel != nullptr)
    m_pPanel->OnItemSelected(pData);
}

void CCompareWnd::OnItemExpanded(CCompareTree* pTree, CCompareTreeData* pData)
{
  RepeatOnTwin(pTree, pData, true);
}

void CCompareWnd::OnItemCollapsed(CCompareTree* pTree, CCompareTreeData* pData)
{
  RepeatOnTwin(pTree, pData, false);
}

// The reporting tree has already opened or closed its row, so just the twin is changed. The bars
// follow last, since the number of visible rows is different now.
void CCompareWnd::RepeatOnTwin(CCompareTree* pTree, CCompareTreeData* pData, bool bExpand)
{
  CCompareTree* pOther = GetOtherTree(pTree);
  if (pData == nullptr || !pData->m_otherItem.IsOk())
    return;
  pOther->SetInSync(true);
  if (bExpand)
    pOther->Expand(pData->m_otherItem);
  else
    pOther->Collapse(pData->m_otherItem);
  pOther->EnsureVisible(pData->m_otherItem);
  pOther->SetInSync(false);
  AdjustBars();
}

// ---- the one scroll bar

void CCompareWnd::SetOwnBar(int nPpuY, int nUnitsY, int nPosY, bool bNoRefresh)
{
  // Clamped before it is stored, so a list made shorter by a collapse cannot leave the position
  // beyond its end: 80 with 50 units becomes 50.
  m_nScrollPos = std::max(0, std::min(nPosY, nUnitsY));
  wxScrolledWindow::SetScrollbars(0, nPpuY, 0, nUnitsY, 0, m_nScrollPos, bNoRefresh);
}

// A tree's own SetScrollbars call ends up here. With the flags up the trees set their bars
// themselves; with them down they would hand the call back to this method without end.
void CCompareWnd::SetScrollbars(CCompareTree*, int nPpuX, int nPpuY, int nUnitsX, int nUnitsY, int nPosX, int nPosY,
                                bool bNoRefresh)
{
  m_pLeft->SetInSync(true);
  m_pRight->SetInSync(true);
  SetOwnBar(nPpuY, nUnitsY, nPosY, bNoRefresh);
  m_pLeft->SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
  m_pRight->SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY, bNoRefresh);
  m_pLeft->SetInSync(false);
  m_pRight->SetInSync(false);
}

void CCompareWnd::AdjustBars()
{
  // Setting a bar can change the client size and bring a size event, whose handler calls this
  // again; the flag stops that second round.
  if (m_bAdjusting || m_pLeft == nullptr)
    return;
  m_bAdjusting = true;
  m_pLeft->AdjustMyScrollbars();
  m_pRight->AdjustMyScrollbars();
  int nPpuX = 0, nPpuY = 0, nUnitsX = 0, nUnitsY = 0, nPosX = 0, nPosY = 0;
  if (m_pLeft->GetScrollBarValues(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY))
    SetOwnBar(nPpuY, nUnitsY, nPosY, false);
  m_bAdjusting = false;
}

int CCompareWnd::GetScrollPos(int nOrient) const
{
  return nOrient == wxVERTICAL ? m_nScrollPos : 0;
}

// Paging uses just the sign of the amount and moves by a full thumb, 0 counting as up. From 90
// with thumb 20 and range 100, a page down gives 110, clamped to 100.
int CCompareWnd::ScrolledPosition(int nPos, int nThumb, int nRange, int nAmount, TScrollType eType)
{
  int nNew = nPos;
  switch (eType)
  {
  case scrollLines: nNew = nPos + nAmount; break;
  case scrollPages: nNew = nAmount <= 0 ? nPos - nThumb : nPos + nThumb; break;
  case scrollEnd: nNew = nAmount <= 0 ? 0 : nRange; break;
  case scrollPosition: nNew = nAmount; break;
  }
  return std::max(0, std::min(nNew, nRange));
}

void CCompareWnd::ScrollBy(int nAmount, TScrollType eType)
{
  const int nNew = ScrolledPosition(GetScrollPos(wxVERTICAL), GetScrollThumb(wxVERTICAL),
                                    GetScrollRange(wxVERTICAL), nAmount, eType);
  // Stored before the trees are scrolled, as they ask for it through GetScrollPos.
  m_nScrollPos = nNew;
  wxWindow::SetScrollPos(wxVERTICAL, nNew, true);
  ScrollTrees();
}

void CCompareWnd::ScrollTrees()
{
  for (CCompareTree* pTree : {m_pLeft, m_pRight})
  {
    int nPpuX = 0, nPpuY = 0, nUnitsX = 0, nUnitsY = 0, nPosX = 0, nPosY = 0;
    if (!pTree->GetScrollBarValues(nPpuX, nPpuY, nUnitsX, nUnitsY, nPosX, nPosY))
      continue;
    pTree->SetInSync(true);
    pTree->SetScrollbars(nPpuX, nPpuY, nUnitsX, nUnitsY, 0, nPosY, false);
    pTree->SetInSync(false);
  }
}

void CCompareWnd::OnScroll(wxScrollWinEvent& event)
{
  if (event.GetOrientation() != wxVERTICAL)
    return;
  // The last branch is left for thumb tracking and release, whose event position is the target
  // itself and not a distance.
  const wxEventType nType = event.GetEventType();
  if (nType == wxEVT_SCROLLWIN_LINEUP)
    ScrollBy(-1, scrollLines);
  else if (nType == wxEVT_SCROLLWIN_LINEDOWN)
    ScrollBy(1, scrollLines);
  else if (nType == wxEVT_SCROLLWIN_PAGEUP)
    ScrollBy(-1, scrollPages);
  else if (nType == wxEVT_SCROLLWIN_PAGEDOWN)
    ScrollBy(1, scrollPages);
  else if (nType == wxEVT_SCROLLWIN_TOP)
    ScrollBy(-1, scrollEnd);
  else if (nType == wxEVT_SCROLLWIN_BOTTOM)
    ScrollBy(1, scrollEnd);
  else
    ScrollBy(event.GetPosition(), scrollPosition);
}

void CCompareWnd::OnSize(wxSizeEvent& event)
{
  AdjustBars();
  const wxSize tSize = GetClientSize();
  if (m_pSplitter != nullptr)
  {
    m_pSplitter->SetSize(0, 0, tSize.x, tSize.y);
    // A change of size puts the sash back in the middle, wherever the user had dragged it: a width
    // of 801 gives 400.
    m_pSplitter->SetSashPosition(tSize.x / 2, true);
  }
  event.Skip();
}

} // namespace VWC
} // namespace KOLVEX
