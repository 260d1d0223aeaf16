#include "VWXDiffSummaryCtrl.h"

#include "VWXDiffTextCtrlParent.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VWX {

namespace {

// Below this height the strip has no pixel row inside its margins.
const int MIN_PAINTED_HEIGHT = 3;

// The first line that begins below pixel row nRow, rows being nUsable for
// nCount lines: line i begins at row i * nUsable / nCount.
uint64_t FirstLineBelow(uint64_t nRow, uint64_t nUsable, uint64_t nCount)
{
  return ((nRow + 1) * nCount + nUsable - 1) / nUsable;
}

} // namespace

CDiffSummaryCtrl::CDiffSummaryCtrl(wxWindow* pParent, CDiffTextCtrlParent* pOwner)
  : CSummaryCtrl(pParent, pOwner), m_pDiffParent(pOwner), m_bRowsKept(false), m_nRowsVersion(0), m_nRowsLineCount(0)
{
}

CDiffSummaryCtrl::~CDiffSummaryCtrl() {}

void CDiffSummaryCtrl::SetColours(wxDC& dc, TLineStatus eStatus)
{
  switch (eStatus)
  {
  case eLineSame:
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_MATCHING));
    break;
  case eLineLeftOnly:
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_DELETED));
    break;
  case eLineModified:
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_MODIFIED));
    break;
  case eLineConflict:
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_CONFLICT));
    break;
  case eLineMissing:
    // The left pane's status of a row that holds only a right-file line.
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_INSERTED));
    break;
  case eLineModifiedMerge:
    dc.SetBrush(m_pDiffParent->GetBrush(CDiffTextCtrlParent::BRUSH_MODIFIED_MERGE));
    break;
  default:
    break;
  }
}

void CDiffSummaryCtrl::OnPaint(wxPaintEvent& /*event*/)
{
  wxPaintDC dc(this);
  const wxSize tSize = GetClientSize();
  PaintStrip(dc, tSize.GetWidth(), tSize.GetHeight());
}

void CDiffSummaryCtrl::PaintStrip(wxDC& dc, int nWidth, int nHeight)
{
  if (m_pDiffParent == nullptr)
    return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(m_pDiffParent->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  dc.DrawRectangle(0, 0, nWidth, nHeight);
  if (nHeight >= MIN_PAINTED_HEIGHT)
    PaintRuns(dc, nWidth, nHeight);
}

// The strip is painted again at every scroll and selection of the panes
// beside it; asking a million rows each time made every step wait on it.
void CDiffSummaryCtrl::PaintRuns(wxDC& dc, int nWidth, int nHeight)
{
  if (m_pDiffParent->GetNumberOfLines() == 0)
    return;
  const std::vector<TLineStatus>& aRows = RowStatuses(static_cast<uint64_t>(nHeight - 2));
  size_t nRow = 0;
  while (nRow < aRows.size())
  {
    if (aRows[nRow] == eLineSame)
    {
      ++nRow;
      continue;
    }
    size_t nEnd = nRow;
    while (nEnd < aRows.size() && aRows[nEnd] != eLineSame)
      ++nEnd;
    DrawRun(dc, nWidth, nRow, &aRows[nRow], nEnd - nRow);
    nRow = nEnd;
  }
}

const std::vector<TLineStatus>& CDiffSummaryCtrl::RowStatuses(uint64_t nUsable)
{
  uint64_t nVersion = 0;
  const bool bVersioned = m_pDiffParent->GetStatusesVersion(nVersion);
  const uint64_t nCount = m_pDiffParent->GetNumberOfLines();
  if (!bVersioned || !m_bRowsKept || nVersion != m_nRowsVersion || nCount != m_nRowsLineCount ||
      nUsable != m_aRowStatuses.size())
  {
    FillRowStatuses(nUsable);
    m_bRowsKept = bVersioned;
    m_nRowsVersion = nVersion;
    m_nRowsLineCount = nCount;
  }
  return m_aRowStatuses;
}

// Each pixel row shows one status: of the lines beginning in it the first
// that differs, a conflict over everything; a row where no line begins
// shows the line above. Row numbers are 64-bit: a million lines times a
// strip some thousand rows high passes 2^32. Only a line that begins a new
// row costs a division.
void CDiffSummaryCtrl::FillRowStatuses(uint64_t nUsable)
{
  const uint64_t nCount = m_pDiffParent->GetNumberOfLines();
  m_aRowStatuses.assign(nUsable, eLineSame);
  TLineStatus eCurrent = eLineSame;
  uint64_t nRow = 0;
  uint64_t nNextRowLine = FirstLineBelow(nRow, nUsable, nCount);
  for (uint64_t i = 0; i <= nCount; ++i)
  {
    if (i > 0 && i >= nNextRowLine)
    {
      const uint64_t nTop = i * nUsable / nCount;
      std::fill(m_aRowStatuses.begin() + static_cast<std::ptrdiff_t>(nRow),
                m_aRowStatuses.begin() + static_cast<std::ptrdiff_t>(nTop), eCurrent);
      nRow = nTop;
      nNextRowLine = FirstLineBelow(nRow, nUsable, nCount);
      if (i < nCount)
        eCurrent = m_pDiffParent->GetLineStatus(static_cast<unsigned int>(i), false);
      continue;
    }
    if (i < nCount)
    {
      const TLineStatus eStatus = m_pDiffParent->GetLineStatus(static_cast<unsigned int>(i), false);
      if (eCurrent == eLineSame || eStatus == eLineConflict)
        eCurrent = eStatus;
    }
  }
}

void CDiffSummaryCtrl::DrawRun(wxDC& dc, int nWidth, uint64_t nFirstRow, const TLineStatus* pRun, size_t nLength)
{
  const int nFirst = static_cast<int>(nFirstRow);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, nFirst, nWidth, static_cast<int>(nLength) + 2);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // Pixel rows of one status together are one rectangle.
  size_t k = 0;
  while (k < nLength)
  {
    size_t nEnd = k + 1;
    while (nEnd < nLength && pRun[nEnd] == pRun[k])
      ++nEnd;
    SetColours(dc, pRun[k]);
    dc.DrawRectangle(1, nFirst + 1 + static_cast<int>(k), nWidth - 2, static_cast<int>(nEnd - k));
    k = nEnd;
  }
}

} // namespace VWX
} // namespace KOLVEX
