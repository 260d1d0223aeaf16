/*
 * Shows the log's information, warning and error counts in the status bar, each beside an icon. A
 * log status event sends the three counts through ShowCount, which replaces the field's text and
 * makes the icon at its first non-zero count. Icons are child windows, so PlaceIcons must move
 * them again after each resize.
 */
#include "VWXDiffStatusbar.h"

#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXLogStatusEvent.h"

#include <wx/imaglist.h>
#include <wx/statbmp.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Information, warning, error: the field of the count and its icon's.
const int COUNT_FIELDS[3] = {10, 8, 6};
const int ICON_IMAGES[3] = {IMG_INFORMATION, IMG_WARNING, IMG_ERROR};
// Field 0 takes the width left over. Icons go into the 22 pixel fields 9, 7 and 5, one before each
// count field.
const int FIELD_WIDTHS[CDiffStatusbar::FIELD_COUNT] = {-1, 150, 1, 1, 1, 22, 40, 22, 40, 22, 40};

} // namespace

wxBEGIN_EVENT_TABLE(CDiffStatusbar, wxStatusBar)
  EVT_SIZE(CDiffStatusbar::OnSize)
wxEND_EVENT_TABLE()

CDiffStatusbar::CDiffStatusbar(wxWindow* pParent)
  : wxStatusBar(pParent, wxID_ANY), m_apIcons{nullptr, nullptr, nullptr}, m_abPushed{false, false, false}
{
  SetFieldsCount(FIELD_COUNT, FIELD_WIDTHS);
  Bind(wxEVT_LOGSTATUS, &CDiffStatusbar::OnLogStatus, this);
}

void CDiffStatusbar::Clear()
{
  for (int i = 0; i < FIELD_COUNT; ++i)
    SetStatusText(wxEmptyString, i);
}

void CDiffStatusbar::OnLogStatus(CLogStatusEvent& event)
{
  ShowCount(0, event.GetInformationCount());
  ShowCount(1, event.GetWarningCount());
  ShowCount(2, event.GetErrorCount());
}

void CDiffStatusbar::ShowCount(int nKind, int nCount)
{
  const int nField = COUNT_FIELDS[nKind];
  // At most one text per field stays pushed: going from 3 to 5 pops "3" before "5" is pushed. A
  // count of 0 only pops.
  if (m_abPushed[nKind])
  {
    PopStatusText(nField);
    m_abPushed[nKind] = false;
  }
  if (nCount == 0)
  {
    if (m_apIcons[nKind] != nullptr)
      m_apIcons[nKind]->Hide();
    return;
  }
  if (m_apIcons[nKind] == nullptr)
  {
    wxBitmap tIcon;
    if (CFrame* pFrame = CFrame::GetMainFrame())
    {
      wxImageList* pList = pFrame->GetImageList();
      // If the list is too short or there is no main frame, the icon is made with an empty bitmap.
      if (ICON_IMAGES[nKind] < pList->GetImageCount())
        tIcon = pList->GetBitmap(ICON_IMAGES[nKind]);
    }
    m_apIcons[nKind] = new wxStaticBitmap(this, wxID_ANY, tIcon);
    m_apIcons[nKind]->Bind(wxEVT_LEFT_DOWN, &CDiffStatusbar::OnLogIconClick, this);
    PlaceIcons();
  }
  m_apIcons[nKind]->Show();
  PushStatusText(wxString::Format("%d", nCount), nField);
  m_abPushed[nKind] = true;
}

// Each icon sits centred in the field before its count.
void CDiffStatusbar::PlaceIcons()
{
  for (int nKind = 0; nKind < 3; ++nKind)
  {
    if (m_apIcons[nKind] == nullptr)
      continue;
    wxRect tField;
    if (!GetFieldRect(COUNT_FIELDS[nKind] - 1, tField))
      continue;
    const wxSize tSize = m_apIcons[nKind]->GetSize();
    // A 16 pixel wide icon in a 22 pixel field starts 3 pixels in.
    m_apIcons[nKind]->Move(tField.x + (tField.width - tSize.x) / 2, tField.y + (tField.height - tSize.y) / 2);
  }
}

void CDiffStatusbar::OnLogIconClick(wxMouseEvent& event)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->ActivateLogView();
  event.Skip();
}

void CDiffStatusbar::OnSize(wxSizeEvent& event)
{
  PlaceIcons();
  // Skipping lets wxStatusBar handle the size event too.
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
