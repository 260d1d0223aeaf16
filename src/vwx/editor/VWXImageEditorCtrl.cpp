/*
 * Shows one picture in a scrolled window, centred while it is smaller than the client area, and
 * zooms it by doubling and halving. Populate keeps both the bitmap to draw and the unscaled image;
 * each zoom step scales that image anew, so losses do not add up. A new picture or zoom clears
 * m_bScrollbarsSet, and the next paint then sets the scroll range. Size events only set a flag,
 * which idle time turns into one repaint.
 */
#include "VWXImageEditorCtrl.h"

#include "VWXImageFactory.h"
#include "VWXMainFrame.h"

#include <wx/dcclient.h>
#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Scroll bars move in steps of this many pixels.
const int SCROLL_UNIT = 5;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CImageEditorCtrl, wxScrolledWindow)
  EVT_PAINT(CImageEditorCtrl::OnPaint)
  EVT_SIZE(CImageEditorCtrl::OnSize)
  EVT_SCROLLWIN(CImageEditorCtrl::OnScroll)
  EVT_IDLE(CImageEditorCtrl::OnIdle)
  EVT_MENU(CImageEditorCtrl::ID_ZOOM_IN, CImageEditorCtrl::OnZoomIn)
  EVT_MENU(CImageEditorCtrl::ID_ZOOM_OUT, CImageEditorCtrl::OnZoomOut)
  EVT_UPDATE_UI(CImageEditorCtrl::ID_ZOOM_IN, CImageEditorCtrl::OnUpdateZoomIn)
  EVT_UPDATE_UI(CImageEditorCtrl::ID_ZOOM_OUT, CImageEditorCtrl::OnUpdateZoomOut)
wxEND_EVENT_TABLE()
// clang-format on

CImageEditorCtrl::CImageEditorCtrl(wxWindow* pParent)
  : wxScrolledWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxHSCROLL | wxVSCROLL | wxFULL_REPAINT_ON_RESIZE, wxPanelNameStr),
    m_nZoomLevel(ZOOM_NORMAL), m_bScrollbarsSet(false), m_bSizeChanged(true)
{
  EnableScrolling(true, true);
}

// The result is true even when a null or invalid image empties the view. m_source shares the
// pixels by wxImage's reference count, so the caller may destroy its image afterwards.
bool CImageEditorCtrl::Populate(wxImage* pImage)
{
  if (pImage != nullptr && pImage->IsOk())
  {
    m_bitmap = wxBitmap(*pImage, -1, 1.0);
    m_source = *pImage;
  }
  else
  {
    // The previous picture must not stay under the header of a version
    // that has none, nor its scroll range.
    m_bitmap = wxNullBitmap;
    m_source = wxNullImage;
    SetScrollbars(SCROLL_UNIT, SCROLL_UNIT, 0, 0, 0, 0, true);
  }
  m_nZoomLevel = ZOOM_NORMAL;
  m_bScrollbarsSet = false;
  Refresh(true);
  return true;
}

bool CImageEditorCtrl::FitsCap(long long nWidth, long long nHeight)
{
  return nWidth <= MAX_SIDE && nHeight <= MAX_SIDE && nWidth * nHeight <= MAX_PIXELS;
}

wxSize CImageEditorCtrl::GetShownSize() const
{
  return m_bitmap.IsOk() ? m_bitmap.GetSize() : wxSize(0, 0);
}

bool CImageEditorCtrl::CanZoomIn() const
{
  if (m_nZoomLevel >= ZOOM_MAX)
    return false;
  const wxSize tSize = GetShownSize();
  // Doubled as long long, so the cap is tested on the true size before OnZoomIn multiplies in int.
  return !m_bitmap.IsOk() || FitsCap(2LL * tSize.x, 2LL * tSize.y);
}

void CImageEditorCtrl::OnZoomIn(wxCommandEvent& /*event*/)
{
  if (!m_bitmap.IsOk() || !CanZoomIn())
    return;
  ShowScaled(m_bitmap.GetWidth() * 2, m_bitmap.GetHeight() * 2, 1);
}

// After two steps in, a 100 x 80 picture is shown at 400 x 320; one step out draws 200 x 160 from
// the original. A side of 1 would halve to 0, so that step is refused.
void CImageEditorCtrl::OnZoomOut(wxCommandEvent& /*event*/)
{
  if (!m_bitmap.IsOk() || m_nZoomLevel < 1)
    return;
  const int nWidth = m_bitmap.GetWidth() / 2;
  const int nHeight = m_bitmap.GetHeight() / 2;
  if (nWidth < 1 || nHeight < 1)
    return;
  ShowScaled(nWidth, nHeight, -1);
}

void CImageEditorCtrl::ShowScaled(int nWidth, int nHeight, int nLevelStep)
{
  m_bitmap = wxBitmap(m_source.Scale(nWidth, nHeight, wxIMAGE_QUALITY_NORMAL), -1, 1.0);
  m_bScrollbarsSet = false;
  Refresh(true);
  AdjustScrollbars();
  m_nZoomLevel += nLevelStep;
}

void CImageEditorCtrl::OnPaint(wxPaintEvent& /*event*/)
{
  wxPaintDC dc(this);
  DoPrepareDC(dc);
  const wxSize tClient = GetClientSize();
  dc.SetBrush(*wxWHITE_BRUSH);
  dc.SetPen(*wxTRANSPARENT_PEN);
  // DoPrepareDC has shifted the origin by the scroll position, so the fill starts at the
  // unscrolled point: 10 units down, that is y = 50.
  dc.DrawRectangle(wxRect(CalcUnscrolledPosition(wxPoint(0, 0)), tClient));
  if (!m_bitmap.IsOk())
    return;
  // Once per picture or zoom: the call also moves the view to the top left, so making it at every
  // paint would undo the user's scrolling.
  if (!m_bScrollbarsSet)
  {
    SetScrollbars(SCROLL_UNIT, SCROLL_UNIT, m_bitmap.GetWidth() / SCROLL_UNIT, m_bitmap.GetHeight() / SCROLL_UNIT, 0,
                  0, true);
    m_bScrollbarsSet = true;
  }
  // Each axis on its own: a picture 100 wide in a client area of 300 starts at x = 100, a wider
  // one at 0.
  wxPoint tAt(0, 0);
  if (m_bitmap.GetWidth() < tClient.x)
    tAt.x = (tClient.x - m_bitmap.GetWidth()) / 2;
  if (m_bitmap.GetHeight() < tClient.y)
    tAt.y = (tClient.y - m_bitmap.GetHeight()) / 2;
  dc.DrawBitmap(m_bitmap, tAt, false);
}

void CImageEditorCtrl::OnSize(wxSizeEvent& event)
{
  m_bSizeChanged = true;
  // The scrolling support adjusts the scroll bars to the new size after us.
  event.Skip();
}

void CImageEditorCtrl::OnScroll(wxScrollWinEvent& event)
{
  // The scrolling support moves the view when this handler has run (it
  // takes every scroll event after the window's own handlers): moving it
  // here as well would scroll twice as far.
  event.Skip();
  Refresh(true);
}

void CImageEditorCtrl::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bSizeChanged)
    return;
  // Left set, it would cause a repaint at every idle event. It starts out true, so the first idle
  // event passes here too.
  m_bSizeChanged = false;
  Refresh(true);
  AdjustScrollbars();
}

void CImageEditorCtrl::OnUpdateZoomIn(wxUpdateUIEvent& event)
{
  event.Enable(CanZoomIn());
}

void CImageEditorCtrl::OnUpdateZoomOut(wxUpdateUIEvent& event)
{
  event.Enable(CanZoomOut());
}

// Without a main frame the toolbar gets its bitmap size but no tools.
void CImageEditorCtrl::AppendToolbarTools(wxToolBar* pToolbar, bool bLarge)
{
  if (pToolbar == nullptr)
    return;
  pToolbar->SetToolBitmapSize(bLarge ? wxSize(24, 24) : wxSize(16, 16));
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame == nullptr)
    return;
  pFrame->AddTBTool(pToolbar, ID_ZOOM_IN, !bLarge, TBIMG_ZOOM_IN, L"Zoom In", L"Zoom In");
  pFrame->AddTBTool(pToolbar, ID_ZOOM_OUT, !bLarge, TBIMG_ZOOM_OUT, L"Zoom Out", L"Zoom Out");
}

} // namespace VWX
} // namespace KOLVEX
