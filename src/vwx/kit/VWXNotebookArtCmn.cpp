#include "VWXNotebookArtCmn.h"

#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wxColour ACTIVE_TAB_COLOUR(0, 122, 204);
const wxColour DISABLED_GLYPH_COLOUR(128, 128, 128);
const unsigned char MASK_GREY = 123;
const int GLYPH_SIZE = 16;
const int HOVER_SQUARE = 15;

// Two bytes a row from the top; the low bit of a byte is its leftmost pixel.
const unsigned char CLOSE_BITS[] = {0xff, 0xff, 0xff, 0xff, 0x07, 0xf0, 0xfb, 0xef, 0xdb, 0xed, 0x8b,
                                    0xe8, 0x1b, 0xec, 0x3b, 0xee, 0x1b, 0xec, 0x8b, 0xe8, 0xdb, 0xed,
                                    0xfb, 0xef, 0x07, 0xf0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const unsigned char LEFT_BITS[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xfe, 0x7f, 0xfe, 0x3f,
                                   0xfe, 0x1f, 0xfe, 0x0f, 0xfe, 0x1f, 0xfe, 0x3f, 0xfe, 0x7f, 0xfe,
                                   0xff, 0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const unsigned char RIGHT_BITS[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xdf, 0xff, 0x9f, 0xff, 0x1f,
                                    0xff, 0x1f, 0xfe, 0x1f, 0xfc, 0x1f, 0xfe, 0x1f, 0xff, 0x9f, 0xff,
                                    0xdf, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
const unsigned char WINDOW_LIST_BITS[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff,
                                          0xff, 0x0f, 0xf8, 0xff, 0xff, 0x0f, 0xf8, 0x1f, 0xfc, 0x3f, 0xfe,
                                          0x7f, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

} // namespace

CNotebookArtCmn::CNotebookArtCmn(const wxColour& tBackground, const wxColour& tInactiveText)
  : m_tNormalFont(*wxNORMAL_FONT), m_tSelectedFont(*wxNORMAL_FONT), m_tMeasuringFont(*wxNORMAL_FONT),
    m_tNormalTabPen(tBackground, 1, wxPENSTYLE_SOLID), m_tSelectedTabPen(ACTIVE_TAB_COLOUR, 1, wxPENSTYLE_SOLID),
    m_tNormalTabBrush(tBackground, wxBRUSHSTYLE_SOLID), m_tSelectedTabBrush(ACTIVE_TAB_COLOUR, wxBRUSHSTYLE_SOLID),
    m_tBackgroundBrush(tBackground, wxBRUSHSTYLE_SOLID), m_tInactiveTextColour(tInactiveText),
    m_tActiveTextColour(*wxWHITE), m_tActiveCloseBmp(MakeGlyph(CLOSE_BITS, *wxWHITE)),
    m_tDisabledCloseBmp(MakeGlyph(CLOSE_BITS, DISABLED_GLYPH_COLOUR)), m_tActiveLeftBmp(MakeGlyph(LEFT_BITS, *wxBLACK)),
    m_tDisabledLeftBmp(MakeGlyph(LEFT_BITS, DISABLED_GLYPH_COLOUR)), m_tActiveRightBmp(MakeGlyph(RIGHT_BITS, *wxBLACK)),
    m_tDisabledRightBmp(MakeGlyph(RIGHT_BITS, DISABLED_GLYPH_COLOUR)),
    m_tActiveWindowListBmp(MakeGlyph(WINDOW_LIST_BITS, *wxBLACK)),
    m_tDisabledWindowListBmp(MakeGlyph(WINDOW_LIST_BITS, DISABLED_GLYPH_COLOUR)), m_nFixedTabWidth(100), m_nFlags(0)
{
}

wxBitmap CNotebookArtCmn::MakeGlyph(const unsigned char* pBits, const wxColour& tColour)
{
  return wxBitmap(MakeGlyphImage(pBits, tColour));
}

wxImage CNotebookArtCmn::MakeGlyphImage(const unsigned char* pBits, const wxColour& tColour)
{
  wxImage tImage(GLYPH_SIZE, GLYPH_SIZE);
  for (int y = 0; y < GLYPH_SIZE; ++y)
  {
    for (int x = 0; x < GLYPH_SIZE; ++x)
    {
      const bool bTransparent = (pBits[y * 2 + x / 8] >> (x % 8)) & 1;
      if (bTransparent)
        tImage.SetRGB(x, y, MASK_GREY, MASK_GREY, MASK_GREY);
      else
        tImage.SetRGB(x, y, tColour.Red(), tColour.Green(), tColour.Blue());
    }
  }
  tImage.SetMaskColour(MASK_GREY, MASK_GREY, MASK_GREY);
  return tImage;
}

void CNotebookArtCmn::SetFlags(unsigned int nFlags)
{
  m_nFlags = nFlags;
}

void CNotebookArtCmn::SetSizingInfo(const wxSize& tTabCtrlSize, size_t nTabCount, wxWindow*)
{
  int nTotal = tTabCtrlSize.x - 4;
  if (m_nFlags & wxAUI_NB_CLOSE_BUTTON)
    nTotal -= m_tActiveCloseBmp.GetWidth();
  if (m_nFlags & wxAUI_NB_WINDOWLIST_BUTTON)
    nTotal -= m_tActiveWindowListBmp.GetWidth();
  int nWidth = nTabCount != 0 ? nTotal / static_cast<int>(nTabCount) : 100;
  if (nWidth < 100)
    nWidth = 100;
  if (nWidth > nTotal / 2)
    nWidth = nTotal / 2;
  if (nWidth > 220)
    nWidth = 220;
  m_nFixedTabWidth = nWidth;
}

// The tab row's height must not follow the notebook's font.
void CNotebookArtCmn::SetNormalFont(const wxFont&) {}
void CNotebookArtCmn::SetSelectedFont(const wxFont&) {}
void CNotebookArtCmn::SetMeasuringFont(const wxFont&) {}

void CNotebookArtCmn::SetColour(const wxColour& tColour)
{
  m_tBackgroundBrush = wxBrush(tColour);
  m_tNormalTabBrush = wxBrush(tColour);
  m_tNormalTabPen = wxPen(tColour);
}

void CNotebookArtCmn::SetActiveColour(const wxColour& tColour)
{
  m_tSelectedTabBrush = wxBrush(tColour);
  m_tSelectedTabPen = wxPen(tColour);
}

void CNotebookArtCmn::DrawBorder(wxDC& dc, wxWindow* pWnd, const wxRect& tRect)
{
  const int nBorder = GetBorderWidth(pWnd);
  wxRect tDrawn = tRect;
  dc.SetPen(wxPen(m_tBackgroundBrush.GetColour()));
  dc.SetBrush(m_tBackgroundBrush);
  for (int i = 0; i < nBorder; ++i)
  {
    dc.DrawRectangle(tDrawn.x, tDrawn.y, tDrawn.width, tDrawn.height);
    tDrawn.Deflate(1);
  }
}

void CNotebookArtCmn::DrawBackground(wxDC& dc, wxWindow*, const wxRect& tRect)
{
  dc.SetBrush(m_tBackgroundBrush);
  dc.SetPen(wxPen(m_tBackgroundBrush.GetColour()));
  dc.DrawRectangle(-1, -1, tRect.width + 2, tRect.height + 2);
}

void CNotebookArtCmn::DrawTab(wxDC& dc, wxWindow* pWnd, const wxAuiNotebookPage& tPage, const wxRect& tInRect,
                              int nCloseButtonState, wxRect* pOutTabRect, wxRect* pOutButtonRect, int* pXExtent)
{
  // An empty caption still gives a tab as high as one with text.
  const wxString strMeasured = tPage.caption.empty() ? wxString(L"Xj") : tPage.caption;
  dc.SetFont(m_tSelectedFont);
  const int nSelectedTextY = dc.GetTextExtent(strMeasured).y;
  dc.SetFont(m_tNormalFont);
  const int nNormalTextY = dc.GetTextExtent(strMeasured).y;

  const wxSize tTab = GetTabSize(dc, pWnd, strMeasured, tPage.bitmap, tPage.active, nCloseButtonState, pXExtent);
  const int nTabX = tInRect.x;
  const int nTabY = tInRect.y + tInRect.height - tTab.y - 1;
  const int nBottom = nTabY + tTab.y - 1;

  int nTextY = nNormalTextY;
  if (tPage.active)
  {
    dc.SetPen(m_tSelectedTabPen);
    dc.SetBrush(m_tSelectedTabBrush);
    dc.SetFont(m_tSelectedFont);
    dc.SetTextForeground(m_tActiveTextColour);
    nTextY = nSelectedTextY;
    DrawActiveBand(dc, pWnd, nBottom);
  }
  else
  {
    dc.SetPen(m_tNormalTabPen);
    dc.SetBrush(m_tNormalTabBrush);
    dc.SetFont(m_tNormalFont);
    dc.SetTextForeground(m_tInactiveTextColour);
  }

  dc.SetClippingRegion(tInRect);
  const wxPoint atTab[] = {wxPoint(nTabX, nBottom), wxPoint(nTabX, nTabY), wxPoint(nTabX + tTab.x, nTabY),
                           wxPoint(nTabX + tTab.x, nBottom)};
  dc.DrawPolygon(4, atTab);

  const int nCloseWidth = nCloseButtonState != wxAUI_BUTTON_STATE_HIDDEN ? m_tActiveCloseBmp.GetWidth() : 0;
  if (!tPage.caption.empty())
    DrawCaption(dc, ShortenText(dc, tPage.caption, tTab.x - nCloseWidth - 5), nTabX + 5,
                nBottom / 2 - nTextY / 2 + 1);
  if (nCloseButtonState != wxAUI_BUTTON_STATE_HIDDEN)
    DrawCloseButton(dc, tPage, nTabX, nTabY, tTab, nCloseWidth, nCloseButtonState, pOutButtonRect);

  *pOutTabRect = wxRect(nTabX, nTabY, tTab.x, tTab.y - 1);
  dc.DestroyClippingRegion();
}

// Across the whole row, not only under the active tab.
void CNotebookArtCmn::DrawActiveBand(wxDC& dc, wxWindow* pWnd, int nBottom)
{
  const int nWidth = pWnd != nullptr ? pWnd->GetClientSize().x : 0;
  if (m_nFlags & wxAUI_NB_BOTTOM)
  {
    const wxPoint atBand[] = {wxPoint(0, 0), wxPoint(nWidth, 0), wxPoint(nWidth, 2), wxPoint(0, 2)};
    dc.DrawPolygon(4, atBand);
    return;
  }
  const wxPoint atBand[] = {wxPoint(0, nBottom), wxPoint(nWidth, nBottom), wxPoint(nWidth, nBottom - 2),
                            wxPoint(0, nBottom - 2)};
  dc.DrawPolygon(4, atBand);
}

void CNotebookArtCmn::DrawCloseButton(wxDC& dc, const wxAuiNotebookPage& tPage, int nTabX, int nTabY,
                                      const wxSize& tTab, int nCloseWidth, int nCloseButtonState,
                                      wxRect* pOutButtonRect)
{
  const wxBitmap& tBitmap = tPage.active ? m_tActiveCloseBmp : m_tDisabledCloseBmp;
  const wxRect tRect(nTabX + tTab.x - nCloseWidth - 1, (tTab.y - 1) / 2 + nTabY - tBitmap.GetHeight() / 2 + 1,
                     nCloseWidth, tTab.y - 2);
  DrawButtonBitmap(dc, tRect, tBitmap, m_tSelectedTabBrush.GetColour(), nCloseButtonState);
  if (pOutButtonRect != nullptr)
    *pOutButtonRect = tRect;
}

void CNotebookArtCmn::DrawCaption(wxDC& dc, const wxString& strText, int nX, int nY)
{
  dc.DrawText(strText, nX, nY);
}

void CNotebookArtCmn::DrawButtonBitmap(wxDC& dc, const wxRect& tRect, const wxBitmap& tBitmap,
                                       const wxColour& tHover, int nButtonState)
{
  wxRect tDrawn = tRect;
  if (nButtonState == wxAUI_BUTTON_STATE_PRESSED)
    tDrawn.Offset(1, 1);
  if (nButtonState == wxAUI_BUTTON_STATE_HOVER || nButtonState == wxAUI_BUTTON_STATE_PRESSED)
  {
    dc.SetBrush(wxBrush(tHover.ChangeLightness(120)));
    dc.SetPen(wxPen(tHover.ChangeLightness(75)));
    dc.DrawRectangle(tDrawn.x, tDrawn.y, HOVER_SQUARE, HOVER_SQUARE);
  }
  dc.DrawBitmap(tBitmap, tDrawn.x, tDrawn.y, true);
}

const wxBitmap* CNotebookArtCmn::GetButtonBitmap(int nBitmapId, int nButtonState) const
{
  const bool bDisabled = (nButtonState & wxAUI_BUTTON_STATE_DISABLED) != 0;
  switch (nBitmapId)
  {
  case wxAUI_BUTTON_CLOSE:
    return bDisabled ? &m_tDisabledCloseBmp : &m_tActiveCloseBmp;
  case wxAUI_BUTTON_WINDOWLIST:
    return bDisabled ? &m_tDisabledWindowListBmp : &m_tActiveWindowListBmp;
  case wxAUI_BUTTON_LEFT:
    return bDisabled ? &m_tDisabledLeftBmp : &m_tActiveLeftBmp;
  case wxAUI_BUTTON_RIGHT:
    return bDisabled ? &m_tDisabledRightBmp : &m_tActiveRightBmp;
  default:
    return nullptr;
  }
}

void CNotebookArtCmn::DrawButton(wxDC& dc, wxWindow*, const wxRect& tInRect, int nBitmapId, int nButtonState,
                                 int nOrientation, wxRect* pOutRect)
{
  const wxBitmap* pBitmap = GetButtonBitmap(nBitmapId, nButtonState);
  if (pBitmap == nullptr || !pBitmap->IsOk())
    return;
  const int nX = nOrientation == wxLEFT ? tInRect.x : tInRect.x + tInRect.width - pBitmap->GetWidth();
  const wxRect tRect(nX, (tInRect.y + tInRect.height) / 2 - pBitmap->GetHeight() / 2, pBitmap->GetWidth(),
                     pBitmap->GetHeight());
  DrawButtonBitmap(dc, tRect, *pBitmap, *wxWHITE, nButtonState);
  if (pOutRect != nullptr)
    *pOutRect = tRect;
}

// The close glyph's width counts whether or not the tab shows it, so tabs
// keep their width as they become active.
wxSize CNotebookArtCmn::GetTabSize(wxDC& dc, wxWindow*, const wxString& strCaption, const wxBitmapBundle&, bool,
                                   int, int* pXExtent)
{
  dc.SetFont(m_tMeasuringFont);
  const wxSize tText = dc.GetTextExtent(strCaption);
  const int nWidth =
    (m_nFlags & wxAUI_NB_TAB_FIXED_WIDTH) ? m_nFixedTabWidth : tText.x + m_tActiveCloseBmp.GetWidth() + 10;
  if (pXExtent != nullptr)
    *pXExtent = nWidth;
  return wxSize(nWidth, tText.y + 6);
}

int CNotebookArtCmn::ShowDropDown(wxWindow* pWnd, const wxAuiNotebookPageArray& aPages, int nActive)
{
  wxMenu tMenu;
  for (size_t i = 0; i < aPages.GetCount(); ++i)
    tMenu.AppendCheckItem(WINDOW_LIST_FIRST_ID + static_cast<int>(i), aPages.Item(i).caption);
  if (nActive != -1)
    tMenu.Check(WINDOW_LIST_FIRST_ID + nActive, true);

  int nChosen = -1;
  wxEvtHandler tChoice;
  tChoice.Bind(wxEVT_MENU, [&nChosen](wxCommandEvent& event) { nChosen = event.GetId(); });
  pWnd->PushEventHandler(&tChoice);
  const wxPoint tPosition(GetDropDownX(GetMouseInWindow(pWnd).x), pWnd->GetClientRect().GetBottom());
  PopupWindowList(pWnd, tMenu, tPosition);
  pWnd->PopEventHandler(false);
  return nChosen >= WINDOW_LIST_FIRST_ID ? nChosen - WINDOW_LIST_FIRST_ID : -1;
}

void CNotebookArtCmn::PopupWindowList(wxWindow* pWnd, wxMenu& tMenu, const wxPoint& tPosition)
{
  pWnd->PopupMenu(&tMenu, tPosition);
}

wxPoint CNotebookArtCmn::GetMouseInWindow(wxWindow* pWnd)
{
  return pWnd->ScreenToClient(wxGetMousePosition());
}

int CNotebookArtCmn::GetIndentSize()
{
  return 0;
}

int CNotebookArtCmn::GetBorderWidth(wxWindow* pWnd)
{
  wxAuiManager* pManager = pWnd != nullptr ? wxAuiManager::GetManager(pWnd) : nullptr;
  wxAuiDockArt* pArt = pManager != nullptr ? pManager->GetArtProvider() : nullptr;
  return pArt != nullptr ? pArt->GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE) : 1;
}

int CNotebookArtCmn::GetAdditionalBorderSpace(wxWindow*)
{
  return 0;
}

int CNotebookArtCmn::GetBestTabCtrlSize(wxWindow* pWnd, const wxAuiNotebookPageArray&, const wxSize&)
{
  wxClientDC dc(pWnd);
  int nExtent = 0;
  return GetTabSize(dc, pWnd, L"ABCDEFGHIj", wxBitmapBundle(), true, wxAUI_BUTTON_STATE_HIDDEN, &nExtent).y + 3;
}

wxString CNotebookArtCmn::ShortenText(wxDC& dc, const wxString& strText, int nWidth)
{
  if (strText.empty() || dc.GetTextExtent(strText).x <= nWidth)
    return strText;
  for (size_t nLength = strText.length() - 1; nLength > 0; --nLength)
  {
    const wxString strShort = strText.Left(nLength) + L"...";
    if (dc.GetTextExtent(strShort).x <= nWidth)
      return strShort;
  }
  return L"...";
}

} // namespace VWX
} // namespace KOLVEX
