/*
 * Shows counters, progress and log counts in the fields of a wxStatusBar, driven by setter calls
 * and by two custom events bound in the constructor. The gauge and the icons are child windows
 * made on first need and laid over their fields, so they have to be placed again after creation
 * and after each resize. Log counts go through the field's push and pop stack, with one flag per
 * kind. Field changes are painted at once unless a CBatch is alive, in which case they are only
 * invalidated.
 */
#include "VWXDiffStatusbar.h"

#include "VWXImageFactory.h"
#include "VWXLogStatusEvent.h"
#include "VWXMainFrame.h"
#include "VWXProgressChangeEvent.h"
#include "VWXStatusBarLogIcon.h"

#include <wx/gauge.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

// In wxWidgets a negative width takes a share of the space left over, so the text field stretches
// and the others keep their pixels. Each 24-pixel icon field stands directly before the 60-pixel
// field of its count.
const int FIELD_WIDTHS[CDiffStatusbar::FIELD_COUNT] = {-1, 100, 100, 150, 50, 24, 60, 24, 60, 24, 60};
const int FIELD_ERROR_ICON = 5;
const int FIELD_ERROR_TEXT = 6;
const int FIELD_WARNING_ICON = 7;
const int FIELD_WARNING_TEXT = 8;
const int FIELD_INFO_ICON = 9;
const int FIELD_INFO_TEXT = 10;
// The toolbar image size when there is no main frame to ask.
const int FALLBACK_ICON_SIZE = 16;

int IconSize()
{
  CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr ? pFrame->GetImageFactory()->GetTBSize().GetWidth() : FALLBACK_ICON_SIZE;
}

} // namespace

wxBEGIN_EVENT_TABLE(CDiffStatusbar, wxStatusBar)
  EVT_SIZE(CDiffStatusbar::OnSize)
wxEND_EVENT_TABLE()

CDiffStatusbar::CDiffStatusbar(wxWindow* pParent)
  : wxStatusBar(pParent, wxID_ANY, wxSTB_DEFAULT_STYLE), m_nDiffTotal(0), m_nConflictTotal(0), m_nLineTotal(0),
    m_pProgressIcon(nullptr), m_pErrorIcon(nullptr), m_pWarningIcon(nullptr), m_pInfoIcon(nullptr),
    m_pGauge(nullptr), m_bErrorText(false), m_bWarningText(false), m_bInfoText(false), m_nBatches(0),
    m_bBatchChanged(false)
{
  int aStyles[FIELD_COUNT];
  for (int& nStyle : aStyles)
    nStyle = wxSB_FLAT;
  // The field count has to be set before the styles, as wxStatusBar checks the number of styles
  // against its fields.
  SetFieldsCount(FIELD_COUNT, FIELD_WIDTHS);
  SetStatusStyles(FIELD_COUNT, aStyles);
  SetMinHeight(MIN_HEIGHT);
  Bind(wxEVT_LOGSTATUS, &CDiffStatusbar::OnLogStatus, this);
  Bind(wxEVT_PROGRESSCHANGE, &CDiffStatusbar::OnProgressChange, this);
}

CDiffStatusbar::~CDiffStatusbar()
{
  // The children would go with the bar anyway; destroying them first keeps
  // the pointers from outliving them during the bar's own destruction.
  for (wxWindow* pWindow : {static_cast<wxWindow*>(m_pGauge), static_cast<wxWindow*>(m_pProgressIcon),
                            static_cast<wxWindow*>(m_pErrorIcon), static_cast<wxWindow*>(m_pWarningIcon),
                            static_cast<wxWindow*>(m_pInfoIcon)})
    if (pWindow != nullptr)
      pWindow->Destroy();
}

// Null also for a kind outside 0 to 2, so callers test the result in either case.
CStatusBarLogIcon* CDiffStatusbar::GetLogIcon(int nKind) const
{
  switch (nKind)
  {
  case 0:
    return m_pInfoIcon;
  case 1:
    return m_pWarningIcon;
  case 2:
    return m_pErrorIcon;
  default:
    return nullptr;
  }
}

// ---- Counters -------------------------------------------------------------------------------

CDiffStatusbar::CBatch::CBatch(CDiffStatusbar* pBar, bool bPaintAtEnd) : m_pBar(pBar), m_bPaintAtEnd(bPaintAtEnd)
{
  if (m_pBar != nullptr)
    ++m_pBar->m_nBatches;
}

CDiffStatusbar::CBatch::~CBatch()
{
  // Batches nest by count: with two alive, the inner one takes the count from 2 to 1 and returns,
  // and the outer one takes it to 0 and goes on. The null test has to come first, before the count
  // is touched.
  if (m_pBar == nullptr || --m_pBar->m_nBatches > 0 || !m_pBar->m_bBatchChanged)
    return;
  // Cleared whether or not this batch paints, so the next one starts with no change noted.
  m_pBar->m_bBatchChanged = false;
  if (m_bPaintAtEnd)
    m_pBar->Update();
}

// Outside a batch the toolkit's own: the field is painted at once, so that
// a text shown before a long operation is seen.
void CDiffStatusbar::DoUpdateStatusText(int nField)
{
  if (m_nBatches == 0)
  {
    wxStatusBar::DoUpdateStatusText(nField);
    return;
  }
  // RefreshRect only marks the area; the painting comes with Update or the next paint event.
  wxRect tRect;
  if (GetFieldRect(nField, tRect))
    RefreshRect(tRect, true);
  m_bBatchChanged = true;
}

void CDiffStatusbar::SetDiffCurrent(unsigned int nCurrent)
{
  // The casts match the %d format, which expects int. With a total of 12, a call with 3 shows
  // "Diff 3 of 12"; a total set later leaves this text as it is until the next call.
  m_strText = wxString::Format(L"Diff %d of %d", static_cast<int>(nCurrent), static_cast<int>(m_nDiffTotal));
  SetStatusText(m_strText, FIELD_DIFF);
}

void CDiffStatusbar::SetConflictCurrent(unsigned int nCurrent)
{
  m_strText = wxString::Format(L"Conflict %d of %d", static_cast<int>(nCurrent), static_cast<int>(m_nConflictTotal));
  SetStatusText(m_strText, FIELD_CONFLICT);
}

void CDiffStatusbar::SetLineCurrent(unsigned int nCurrent)
{
  m_strText = wxString::Format(L"Line %d of %d", static_cast<int>(nCurrent), static_cast<int>(m_nLineTotal));
  SetStatusText(m_strText, FIELD_LINE);
}

void CDiffStatusbar::Clear()
{
  // FIELD_LINE + 1 is 4, so fields 0 to 3 are emptied and the progress and log fields from 4 on
  // are left. The minimum keeps the loop off fields the bar does not have.
  const int nFields = std::min(GetFieldsCount(), FIELD_LINE + 1);
  for (int i = 0; i < nFields; ++i)
    SetStatusText(wxEmptyString, i);
}

void CDiffStatusbar::ClearDiffs()
{
  if (GetFieldsCount() > FIELD_DIFF)
    SetStatusText(wxEmptyString, FIELD_DIFF);
}

void CDiffStatusbar::ClearConflicts()
{
  if (GetFieldsCount() > FIELD_CONFLICT)
    SetStatusText(wxEmptyString, FIELD_CONFLICT);
}

// ---- Progress -------------------------------------------------------------------------------

void CDiffStatusbar::OnProgressChange(CProgressChangeEvent& event)
{
  // The value selects the mode: 1 or more shows the gauge at that step, 0 shows the progress icon,
  // and a negative value hides both.
  const int nValue = event.m_nValue;
  const int nRange = event.m_nRange;
  if (nValue >= 1)
  {
    if (m_pGauge == nullptr)
    {
      m_pGauge = new wxGauge(this, wxID_ANY, std::max(nRange, 1), wxDefaultPosition, wxDefaultSize,
                             wxGA_HORIZONTAL);
      // A new child has no place in its field yet, and no resize need follow to give it one.
      RepositionLogIcons();
    }
    if (m_pProgressIcon != nullptr)
      m_pProgressIcon->Hide();
    m_pGauge->Show();
    // A range below the value would assert: the value is where the step is.
    m_pGauge->SetRange(std::max(nRange, nValue));
    m_pGauge->SetValue(nValue);
  }
  else if (nValue < 0)
  {
    if (m_pProgressIcon != nullptr)
      m_pProgressIcon->Hide();
    if (m_pGauge != nullptr)
      m_pGauge->Hide();
  }
  else
  {
    if (m_pProgressIcon == nullptr)
    {
      m_pProgressIcon = new CStatusBarLogIcon(this, wxID_ANY, IMG_PROGRESS);
      // Hidden until it is placed, so it does not appear outside its field first.
      m_pProgressIcon->Hide();
      RepositionLogIcons();
    }
    m_pProgressIcon->Show();
  }
}

// ---- Log counts -----------------------------------------------------------------------------

void CDiffStatusbar::OnLogStatus(CLogStatusEvent& event)
{
  ShowCount(m_pInfoIcon, m_bInfoText, FIELD_INFO_TEXT, IMG_INFORMATION, event.GetInformationCount());
  ShowCount(m_pWarningIcon, m_bWarningText, FIELD_WARNING_TEXT, IMG_WARNING, event.GetWarningCount());
  ShowCount(m_pErrorIcon, m_bErrorText, FIELD_ERROR_TEXT, IMG_ERROR, event.GetErrorCount());
}

// The icon and flag are references to the caller's members, so the icon made here is kept for the
// next event. At most one text per field is on the stack: going from 2 to 5 pops the "2" and
// pushes the "5". A count of 0 only pops, which brings back the text below.
void CDiffStatusbar::ShowCount(CStatusBarLogIcon*& pIcon, bool& bPushed, int nField, int nImage, int nCount)
{
  if (bPushed)
  {
    PopStatusText(nField);
    bPushed = false;
  }
  if (nCount == 0)
  {
    if (pIcon != nullptr)
      pIcon->Hide();
    return;
  }
  if (pIcon == nullptr)
  {
    pIcon = new CStatusBarLogIcon(this, wxID_ANY, static_cast<EImageId>(nImage));
    RepositionLogIcons();
  }
  pIcon->Show();
  PushStatusText(wxString::Format(L"%d", nCount), nField);
  bPushed = true;
}

// ---- Placing --------------------------------------------------------------------------------

void CDiffStatusbar::RepositionLogIcons()
{
  // Windows not made yet are null and are passed over.
  RepositionLogIcon(m_pGauge, FIELD_PROGRESS);
  RepositionLogIcon(m_pProgressIcon, FIELD_PROGRESS);
  RepositionLogIcon(m_pErrorIcon, FIELD_ERROR_ICON);
  RepositionLogIcon(m_pWarningIcon, FIELD_WARNING_ICON);
  RepositionLogIcon(m_pInfoIcon, FIELD_INFO_ICON);
}

void CDiffStatusbar::RepositionLogIcon(wxWindow* pWindow, int nField)
{
  wxRect tField;
  if (pWindow == nullptr || !GetFieldRect(nField, tField))
    return;
  const int nSize = IconSize();
  // Centres a square of the icon size: a 16-pixel icon in a field 24 wide starts (24 - 16) / 2 = 4
  // pixels in. The gauge gets the same square.
  pWindow->SetSize(tField.x + (tField.width - nSize) / 2, tField.y + (tField.height - nSize) / 2, nSize, nSize);
}

void CDiffStatusbar::OnSize(wxSizeEvent& event)
{
  // Without Skip this handler would end the event and wxStatusBar's own size handling would not
  // run.
  event.Skip();
  RepositionLogIcons();
}

} // namespace VWX
} // namespace KOLVEX
