#pragma once
// The flat tab art of the light and dark themes: the active tab a solid blue
// rectangle with white text, the inactive ones in the row's colour, a blue
// band under the whole row while a tab is active, and no page pictures. The
// art keeps the standard normal font whatever fonts it is given, so the tab
// row keeps its height when the notebook's font changes.

#include <wx/aui/tabart.h>
#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

class wxImage;
class wxMenu;

namespace KOLVEX {
namespace VWX {

class CNotebookArtCmn : public wxAuiTabArt
{
public:
  // The ids of the window-list menu's items start here.
  static const int WINDOW_LIST_FIRST_ID = 1000;

  CNotebookArtCmn(const wxColour& tBackground, const wxColour& tInactiveText);

  void SetFlags(unsigned int nFlags) override;
  void SetSizingInfo(const wxSize& tTabCtrlSize, size_t nTabCount, wxWindow* pWnd = nullptr) override;
  void SetNormalFont(const wxFont& tFont) override;
  void SetSelectedFont(const wxFont& tFont) override;
  void SetMeasuringFont(const wxFont& tFont) override;
  void SetColour(const wxColour& tColour) override;
  void SetActiveColour(const wxColour& tColour) override;
  void DrawBorder(wxDC& dc, wxWindow* pWnd, const wxRect& tRect) override;
  void DrawBackground(wxDC& dc, wxWindow* pWnd, const wxRect& tRect) override;
  void DrawTab(wxDC& dc, wxWindow* pWnd, const wxAuiNotebookPage& tPage, const wxRect& tInRect,
               int nCloseButtonState, wxRect* pOutTabRect, wxRect* pOutButtonRect, int* pXExtent) override;
  void DrawButton(wxDC& dc, wxWindow* pWnd, const wxRect& tInRect, int nBitmapId, int nButtonState, int nOrientation,
                  wxRect* pOutRect) override;
  wxSize GetTabSize(wxDC& dc, wxWindow* pWnd, const wxString& strCaption, const wxBitmapBundle& tBitmap, bool bActive,
                    int nCloseButtonState, int* pXExtent) override;
  int ShowDropDown(wxWindow* pWnd, const wxAuiNotebookPageArray& aPages, int nActive) override;
  int GetIndentSize() override;
  int GetBorderWidth(wxWindow* pWnd) override;
  int GetAdditionalBorderSpace(wxWindow* pWnd) override;
  int GetBestTabCtrlSize(wxWindow* pWnd, const wxAuiNotebookPageArray& aPages, const wxSize& tRequiredBmpSize) override;

  int GetFixedTabWidth() const { return m_nFixedTabWidth; }
  const wxBitmap& GetActiveCloseBitmap() const { return m_tActiveCloseBmp; }
  const wxBitmap& GetActiveWindowListBitmap() const { return m_tActiveWindowListBmp; }

  // The text as drawn in a width: whole when it fits, else the longest
  // prefix that fits with "..." after it, else "...".
  static wxString ShortenText(wxDC& dc, const wxString& strText, int nWidth);
  // Where the window-list menu pops up for the mouse's x in the tab row.
  static int GetDropDownX(int nMouseX) { return nMouseX > 99 ? nMouseX - 100 : 0; }
  // A 16 by 16 glyph from its rows of bits, a 0 bit drawn in the colour.
  static wxImage MakeGlyphImage(const unsigned char* pBits, const wxColour& tColour);
  static wxBitmap MakeGlyph(const unsigned char* pBits, const wxColour& tColour);

protected:
  CNotebookArtCmn(const CNotebookArtCmn&) = default;

  // Where the tests read what the tabs write and the menu they show.
  virtual void DrawCaption(wxDC& dc, const wxString& strText, int nX, int nY);
  virtual void PopupWindowList(wxWindow* pWnd, wxMenu& tMenu, const wxPoint& tPosition);
  virtual wxPoint GetMouseInWindow(wxWindow* pWnd);

private:
  void DrawActiveBand(wxDC& dc, wxWindow* pWnd, int nBottom);
  void DrawCloseButton(wxDC& dc, const wxAuiNotebookPage& tPage, int nTabX, int nTabY, const wxSize& tTab,
                       int nCloseWidth, int nCloseButtonState, wxRect* pOutButtonRect);
  static void DrawButtonBitmap(wxDC& dc, const wxRect& tRect, const wxBitmap& tBitmap, const wxColour& tHover,
                               int nButtonState);
  const wxBitmap* GetButtonBitmap(int nBitmapId, int nButtonState) const;

  wxFont m_tNormalFont;
  wxFont m_tSelectedFont;
  wxFont m_tMeasuringFont;
  wxPen m_tNormalTabPen;
  wxPen m_tSelectedTabPen;
  wxBrush m_tNormalTabBrush;
  wxBrush m_tSelectedTabBrush;
  wxBrush m_tBackgroundBrush;
  wxColour m_tInactiveTextColour;
  wxColour m_tActiveTextColour;
  wxBitmap m_tActiveCloseBmp;
  wxBitmap m_tDisabledCloseBmp;
  wxBitmap m_tActiveLeftBmp;
  wxBitmap m_tDisabledLeftBmp;
  wxBitmap m_tActiveRightBmp;
  wxBitmap m_tDisabledRightBmp;
  wxBitmap m_tActiveWindowListBmp;
  wxBitmap m_tDisabledWindowListBmp;
  int m_nFixedTabWidth;
  unsigned int m_nFlags;
};

} // namespace VWX
} // namespace KOLVEX
