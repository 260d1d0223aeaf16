#include "VWXSummaryCtrl.h"

#include "VWXTextCtrlParent.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <cstdint>

namespace KOLVEX {
namespace VWX {

namespace {

// Below this height the strip has no row inside its frame.
const int MIN_BANDED_HEIGHT = 3;

} // namespace

wxBEGIN_EVENT_TABLE(CSummaryCtrl, wxWindow)
  EVT_SIZE(CSummaryCtrl::OnSize)
  EVT_ERASE_BACKGROUND(CSummaryCtrl::OnEraseBackground)
  EVT_PAINT(CSummaryCtrl::OnPaint)
  EVT_LEFT_DOWN(CSummaryCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CSummaryCtrl::CSummaryCtrl(wxWindow* pParent, CTextCtrlParent* pOwner)
  : wxWindow(pParent, wxID_ANY, wxDefaultPosition, wxSize(10, -1), wxBORDER_NONE, wxPanelNameStr),
    m_pOwner(pOwner)
{
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (m_pOwner != nullptr)
    SetBackgroundColour(m_pOwner->GetBackgroundColour());
}

CSummaryCtrl::~CSummaryCtrl() {}

void CSummaryCtrl::OnPaint(wxPaintEvent& /*event*/)
{
  DoPaint();
}

void CSummaryCtrl::DoPaint()
{
  wxPaintDC dc(this);
  if (m_pOwner == nullptr)
    return;
  const unsigned int nCount = m_pOwner->GetNumberOfLines();
  const wxSize tSize = GetSize();
  dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
  dc.DrawRectangle(0, 0, tSize.GetWidth(), tSize.GetHeight());
  dc.SetPen(*wxTRANSPARENT_PEN);
  if (nCount == 0 || tSize.GetHeight() < MIN_BANDED_HEIGHT)
    return;
  // The row below line i is (i + 1) * usable / count + 1, in 64 bits: the
  // product passes 2^32 at a million lines on a strip some thousand rows
  // high. It is worked out once per run of lines that share it, so a line
  // costs its question and no division.
  const uint64_t nUsable = static_cast<uint64_t>(tSize.GetHeight() - 2);
  const int nClientWidth = GetClientSize().GetWidth();
  bool bPending = false;
  unsigned int nPending = 0;
  uint64_t nY0 = 1;
  uint64_t nLine = 0;
  while (nLine < nCount)
  {
    const uint64_t nY1 = (nLine + 1) * nUsable / nCount + 1;
    // The first line whose row below lies further down.
    const uint64_t nRunEnd = std::min<uint64_t>((nY1 * nCount + nUsable - 1) / nUsable - 1, nCount);
    while (nLine < nRunEnd)
    {
      if (m_pOwner->IsBottomOfBlock(static_cast<unsigned int>(nLine), L"", true, nullptr))
      {
        bPending = true;
        nPending = static_cast<unsigned int>(nLine);
      }
      ++nLine;
      if (bPending && nY1 > nY0)
      {
        m_pOwner->SetGDIColors(dc, static_cast<int>(nPending), L"");
        dc.DrawRectangle(1, static_cast<int>(nY0), nClientWidth - 2, static_cast<int>(nY1 - nY0));
        nY0 = nY1;
        bPending = false;
        break;
      }
    }
    // The run's band is drawn: a block end in the rest of the run waits for
    // the next row.
    for (; nLine < nRunEnd; ++nLine)
    {
      if (m_pOwner->IsBottomOfBlock(static_cast<unsigned int>(nLine), L"", true, nullptr))
      {
        bPending = true;
        nPending = static_cast<unsigned int>(nLine);
      }
    }
  }
}

void CSummaryCtrl::OnSize(wxSizeEvent& /*event*/)
{
  Refresh(true);
}

void CSummaryCtrl::OnEraseBackground(wxEraseEvent& /*event*/) {}

void CSummaryCtrl::OnLeftDown(wxMouseEvent& event)
{
  if (m_pOwner == nullptr)
    return;
  const unsigned int nCount = m_pOwner->GetNumberOfLines();
  const int nHeight = GetSize().GetHeight();
  if (nHeight < 2)
    return;
  const double dPercent = static_cast<double>(event.GetY()) * 100.0 / (nHeight - 1);
  const double dLine = dPercent * nCount / 100.0;
  // The bottom row computes one past the last line; GotoLine takes the
  // last line for it.
  m_pOwner->GotoLine(dLine <= 0 ? 0U : static_cast<unsigned int>(dLine));
}

} // namespace VWX
} // namespace KOLVEX
