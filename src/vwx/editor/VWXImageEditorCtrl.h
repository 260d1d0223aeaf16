#pragma once
// A read-only picture in a scrolled window, zoomable in nine steps from a
// sixteenth to sixteen times its own size. Every step is resampled from the
// picture as loaded, so zooming loses nothing; the image editor window and
// both sides of the image diff show their pictures in one.

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

class wxToolBar;

namespace KOLVEX {
namespace VWX {

class CImageEditorCtrl : public wxScrolledWindow
{
public:
  enum TCommand
  {
    ID_ZOOM_IN = 20333,
    ID_ZOOM_OUT = 20334
  };
  // The picture's own size.
  static const int ZOOM_NORMAL = 4;
  static const int ZOOM_MAX = 8;
  // No zoom step makes a picture larger than this on a side or in all: the
  // toolkit's surfaces end near 32767 pixels, and the memory long before.
  static const int MAX_SIDE = 16384;
  static const long long MAX_PIXELS = 100000000;

  explicit CImageEditorCtrl(wxWindow* pParent);

  // Shows a valid picture at its own size, and nothing after one that is
  // not valid (a file that did not decode); always back to the own size.
  bool Populate(wxImage* pImage);

  // Public: the image diff steps both of its views itself.
  void OnZoomIn(wxCommandEvent& event);
  void OnZoomOut(wxCommandEvent& event);

  // Tool bitmaps 24 x 24 when bLarge, else 16 x 16.
  void AppendToolbarTools(wxToolBar* pToolbar, bool bLarge);

  int GetZoomLevel() const { return m_nZoomLevel; }
  bool HasPicture() const { return m_bitmap.IsOk(); }
  // What the update-UI of the two commands answers. A view without a
  // picture keeps its level and never blocks a view beside it.
  bool CanZoomIn() const;
  bool CanZoomOut() const { return m_nZoomLevel > 0; }
  // The size shown now; 0 x 0 without a picture.
  wxSize GetShownSize() const;
  // Whether a picture of that size may be shown.
  static bool FitsCap(long long nWidth, long long nHeight);

private:
  void ShowScaled(int nWidth, int nHeight, int nLevelStep);
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void OnIdle(wxIdleEvent& event);
  void OnUpdateZoomIn(wxUpdateUIEvent& event);
  void OnUpdateZoomOut(wxUpdateUIEvent& event);

  wxBitmap m_bitmap;
  wxImage m_source;
  int m_nZoomLevel;
  bool m_bScrollbarsSet;
  bool m_bSizeChanged;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
