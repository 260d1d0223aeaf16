#pragma once
// The overview strip of a text comparison: the left pane's statuses scaled
// to the strip's height, each pixel row in one status's brush, runs of
// differing rows framed in black. A click goes to the line at that height,
// as on every strip.

#include "VWXLineStatus.h"
#include "VWXSummaryCtrl.h"

#include <cstdint>
#include <vector>

class wxDC;

namespace KOLVEX {
namespace VWX {

class CDiffTextCtrlParent;

class CDiffSummaryCtrl : public CSummaryCtrl
{
public:
  // The owner outlives the strip.
  CDiffSummaryCtrl(wxWindow* pParent, CDiffTextCtrlParent* pOwner);
  ~CDiffSummaryCtrl() override;

  void OnPaint(wxPaintEvent& event) override;
  // The whole strip of that size onto any device context.
  void PaintStrip(wxDC& dc, int nWidth, int nHeight);
  // The owner's brush of a status; 3 and unknown values keep the brush.
  void SetColours(wxDC& dc, TLineStatus eStatus);

private:
  void PaintRuns(wxDC& dc, int nWidth, int nHeight);
  // The status of each pixel row of that many, kept while the owner's
  // statuses and the strip's height stay as they were.
  const std::vector<TLineStatus>& RowStatuses(uint64_t nUsable);
  void FillRowStatuses(uint64_t nUsable);
  void DrawRun(wxDC& dc, int nWidth, uint64_t nFirstRow, const TLineStatus* pRun, size_t nLength);

  CDiffTextCtrlParent* m_pDiffParent;
  std::vector<TLineStatus> m_aRowStatuses;
  bool m_bRowsKept;
  uint64_t m_nRowsVersion;
  uint64_t m_nRowsLineCount;
};

} // namespace VWX
} // namespace KOLVEX
