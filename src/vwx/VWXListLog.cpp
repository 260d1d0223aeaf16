/*
 * Appends timestamped messages to a two-column list and keeps a running count per message kind.
 * Adding a line or clearing the list sends the new totals to the main frame's diff status bar.
 */
#include "VWXListLog.h"

#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXLogStatusEvent.h"

#include <wx/datetime.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Indexed by message kind, so the order must follow the TKind values: 1 is a warning, 2 an error,
// 0 and 3 share the information image.
const int KIND_IMAGES[4] = {IMG_INFORMATION, IMG_WARNING, IMG_ERROR, IMG_INFORMATION};

} // namespace

CListLog::CListLog(wxWindow* pParent)
  : wxListCtrl(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL),
    m_anCounts{0, 0, 0, 0}
{
  // SetImageList leaves ownership of the images with the frame.
  if (CFrame* pFrame = CFrame::GetMainFrame())
    SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  AppendColumn(L"Time", wxLIST_FORMAT_LEFT, 80);
  AppendColumn(L"Message", wxLIST_FORMAT_LEFT, 800);
}

void CListLog::AddLine(CLogMessageEvent::TKind nKind, const VCM::CString& strText)
{
  const long nRow = InsertItem(GetItemCount(), wxDateTime::Now().FormatISOTime(), KIND_IMAGES[nKind]);
  SetItem(nRow, 1, strText);
  EnsureVisible(nRow);
  ++m_anCounts[nKind];
  SendCounts();
}

void CListLog::Clear()
{
  DeleteAllItems();
  for (int& nCount : m_anCounts)
    nCount = 0;
  SendCounts();
}

void CListLog::SendCounts()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  CDiffStatusbar* pBar = pFrame != nullptr ? pFrame->GetDiffStatusBar() : nullptr;
  // With no status bar the counts are still kept, and a later send carries the full totals.
  if (pBar == nullptr)
    return;
  // Notifications count as information: 2 information lines, 1 notification and 4 errors are sent
  // as 3, 0, 4.
  CLogStatusEvent tEvent(m_anCounts[CLogMessageEvent::KIND_INFORMATION] + m_anCounts[CLogMessageEvent::KIND_NOTIFICATION],
                         m_anCounts[CLogMessageEvent::KIND_WARNING], m_anCounts[CLogMessageEvent::KIND_ERROR]);
  // AddPendingEvent queues a clone, so the local event may go out of scope before delivery.
  pBar->GetEventHandler()->AddPendingEvent(tEvent);
}

} // namespace VWX
} // namespace KOLVEX
