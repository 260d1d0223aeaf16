#include "VWXDiffSummaryCtrl.h"

#include "VWXDiffTextCtrlParent.h"

#include <wx/dcclient.h>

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
  : CSummaryCtrl(pParent, pOwner), m_pDiffParent(pOwner)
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

// Each pixel row shows one status: of the lines beginning in it the first
// that differs, a conflict over everything. Row numbers are 64-bit: a
// million lines times a strip some thousand rows high passes 2^32. Only a
// line that begins a new row costs a division.
void CDiffSummaryCtrl::PaintRuns(wxDC& dc, int nWidth, int nHeight)
{
  const uint64_t nCount = m_pDiffParent->GetNumberOfLines();
  if (nCount == 0)
    return;
  const uint64_t nUsable = static_cast<uint64_t>(nHeight - 2);
  std::vector<TLineStatus> aRun;
  uint64_t nRunFirst = 0;
  TLineStatus eCurrent = eLineSame;
  uint64_t nRow = 0;
  uint64_t nNextRowLine = FirstLineBelow(nRow, nUsable, nCount);
  for (uint64_t i = 0; i <= nCount; ++i)
  {
    if (i > 0 && i >= nNextRowLine)
    {
      const uint64_t nTop = i * nUsable / nCount;
      if (eCurrent != eLineSame)
      {
        if (aRun.empty())
          nRunFirst = nRow;
        aRun.insert(aRun.end(), nTop - nRow, eCurrent);
      }
      else if (!aRun.empty())
        DrawRun(dc, nWidth, nRunFirst, aRun);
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
  if (!aRun.empty())
    DrawRun(dc, nWidth, nRunFirst, aRun);
}

void CDiffSummaryCtrl::DrawRun(wxDC& dc, int nWidth, uint64_t nFirstRow, std::vector<TLineStatus>& aRun)
{
  const int nFirst = static_cast<int>(nFirstRow);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, nFirst, nWidth, static_cast<int>(aRun.size()) + 2);
  dc.SetPen(*wxTRANSPARENT_PEN);
  for (size_t k = 0; k < aRun.size(); ++k)
  {
    SetColours(dc, aRun[k]);
    dc.DrawRectangle(1, nFirst + 1 + static_cast<int>(k), nWidth - 2, 1);
  }
  aRun.clear();
}

} // namespace VWX
} // namespace KOLVEX
