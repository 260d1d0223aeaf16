// The image editor window: its zoom steps and their limits, the cap that
// keeps a zoomed picture within what the toolkit and the memory can take,
// scrolling a picture larger than the view, and where its toolbar's
// commands go.

#include "ControlsFixture.h"
#include "ImagePictures.h"
#include "ToolbarClick.h"
#include "VWXImageEditorCtrl.h"
#include "VWXImageEditorToolbar.h"
#include "VWXImageEditorWnd.h"
#include "WaitFor.h"

#include <wx/frame.h>
#include <wx/sizer.h>

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using VWX::CImageEditorCtrl;
using VWX::CImageEditorWnd;

// Opens an image editor window in the fixture's host and checks its view after zooming, scrolling
// and replacing the picture. Open builds the window at a known host size, and View and Handler
// then reach the view inside it. Commands mostly go straight to the view's handler, while one test
// clicks the real toolbar. Results are read as shown size and zoom level, or as coloured pixels in
// a capture.
const int ZOOM_IN = CImageEditorCtrl::ID_ZOOM_IN;
const int ZOOM_OUT = CImageEditorCtrl::ID_ZOOM_OUT;

class ImageEditorTest : public TEST::CControlsFixture
{
protected:
  CImageEditorWnd* Open(const wxImage& image, bool bLarge = false, wxSize tHost = wxSize(480, 320))
  {
    // A test may call Open repeatedly, as the table of zoom cases does, so the earlier window is
    // destroyed first.
    if (m_pWnd != nullptr)
      m_pWnd->Destroy();
    // The window takes a pointer to a non-const image, so it gets a copy and the caller's picture
    // stays as it was.
    wxImage copy = image;
    m_pWnd = new CImageEditorWnd(m_pHost, &copy, bLarge);
    m_pHost->SetClientSize(tHost);
    m_pWnd->SetSize(m_pHost->GetClientSize());
    Settle();
    return m_pWnd;
  }
  CImageEditorCtrl* View() const { return m_pWnd->GetImageCtrl(); }
  wxEvtHandler* Handler() const { return View()->GetEventHandler(); }

  CImageEditorWnd* m_pWnd = nullptr;
};

// Each step is taken from the size shown before it, so halving rounds down
// at every step and doubling does not bring the fraction back.
struct TZoomCase
{
  // The sizes and levels need one entry for each character of pszSteps, because the loop indexes
  // them by step without checking their length.
  const char* pszName;
  int nWidth;
  int nHeight;
  // '+' zooms in, '-' out.
  const char* pszSteps;
  // The shown size and the level after each step.
  std::vector<wxSize> aSizes;
  std::vector<int> aLevels;
  bool bZoomInAfter;
  bool bZoomOutAfter;
};

TEST_F(ImageEditorTest, ZoomStepsRoundAtEachHalvingAndStopAtTheirLimits)
{
  // Levels run from 0 to 8 and start at 4, full size. A refused step changes neither size nor
  // level: 1x1 cannot halve and stays at 4 with zooming out still enabled. A doubling that would
  // be too large turns zooming in off below level 8, as with 4000x3000, which stops at 8000x6000
  // on level 5.
  const std::vector<TZoomCase> aCases = {
    {"1x1 cannot halve", 1, 1, "-", {{1, 1}}, {4}, true, true},
    {"1x1 up to level 8",
     1,
     1,
     "++++",
     {{2, 2}, {4, 4}, {8, 8}, {16, 16}},
     {5, 6, 7, 8},
     false,
     true},
    {"1x1 past level 8", 1, 1, "+++++", {{2, 2}, {4, 4}, {8, 8}, {16, 16}, {16, 16}}, {5, 6, 7, 8, 8}, false, true},
    {"100x40 down to level 0",
     100,
     40,
     "-----",
     {{50, 20}, {25, 10}, {12, 5}, {6, 2}, {6, 2}},
     {3, 2, 1, 0, 0},
     true,
     false},
    {"101x41 rounds", 101, 41, "-+", {{50, 20}, {100, 40}}, {3, 4}, true, true},
    {"4000x3000 meets the cap", 4000, 3000, "++", {{8000, 6000}, {8000, 6000}}, {5, 5}, false, true},
    {"16384 wide cannot double", 16384, 1, "+", {{16384, 1}}, {4}, false, true},
  };
  for (const TZoomCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    Open(TEST::Picture(tCase.nWidth, tCase.nHeight, TEST::PURE_RED));
    for (size_t i = 0; tCase.pszSteps[i] != '\0'; ++i)
    {
      TEST::SendCommand(Handler(), tCase.pszSteps[i] == '+' ? ZOOM_IN : ZOOM_OUT);
      EXPECT_EQ(View()->GetShownSize(), tCase.aSizes[i]) << "step " << i;
      EXPECT_EQ(View()->GetZoomLevel(), tCase.aLevels[i]) << "step " << i;
    }
    // Checked once, after the last step of the case.
    EXPECT_EQ(TEST::IsEnabled(Handler(), ZOOM_IN), tCase.bZoomInAfter);
    EXPECT_EQ(TEST::IsEnabled(Handler(), ZOOM_OUT), tCase.bZoomOutAfter);
  }
}

TEST_F(ImageEditorTest, ThePictureIsCentredWhereTheViewIsLargerAndShownAtEachZoom)
{
  Open(TEST::Picture(100, 40, TEST::PURE_RED));
  const wxSize tClient = View()->GetClientSize();
  wxImage capture = TEST::Capture(View());
  EXPECT_EQ(TEST::CountColour(capture, TEST::PURE_RED), 4000);
  EXPECT_EQ(TEST::ColourBounds(capture, TEST::PURE_RED),
            wxRect((tClient.x - 100) / 2, (tClient.y - 40) / 2, 100, 40));
  TEST::SendCommand(Handler(), ZOOM_OUT);
  capture = TEST::Capture(View());
  // 50 x 20 pixels give 1000, and the smaller picture is centred anew in the same client area.
  EXPECT_EQ(TEST::CountColour(capture, TEST::PURE_RED), 1000);
  EXPECT_EQ(TEST::ColourBounds(capture, TEST::PURE_RED), wxRect((tClient.x - 50) / 2, (tClient.y - 20) / 2, 50, 20));
}

TEST_F(ImageEditorTest, ALargePictureStartsTopLeftAndScrollsInFivePixelSteps)
{
  // Blue from row 10 on, so that a scroll shows where the picture went.
  wxImage image = TEST::Picture(800, 600, TEST::PURE_RED);
  image.SetRGB(wxRect(0, 10, 800, 590), 0, 0, 255);
  // The host is smaller than the 800x600 picture both ways, so the view has to scroll in both
  // directions.
  Open(image, false, wxSize(320, 260));
  Settle();
  int nUnitX = 0;
  int nUnitY = 0;
  View()->GetScrollPixelsPerUnit(&nUnitX, &nUnitY);
  EXPECT_EQ(wxSize(nUnitX, nUnitY), wxSize(5, 5));
  EXPECT_EQ(View()->GetVirtualSize(), wxSize(800, 600));
  EXPECT_EQ(View()->GetViewStart(), wxPoint(0, 0));
  EXPECT_EQ(TEST::ColourBounds(TEST::Capture(View()), TEST::PURE_RED).GetHeight(), 10);

  wxScrollWinEvent tLineDown(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
  tLineDown.SetEventObject(View());
  View()->GetEventHandler()->ProcessEvent(tLineDown);
  // View positions count in scroll units, so 1 means 5 pixels. Of the ten red rows at the top five
  // have moved out of sight and five remain.
  EXPECT_EQ(View()->GetViewStart(), wxPoint(0, 1));
  const wxImage scrolled = TEST::Capture(View());
  EXPECT_EQ(TEST::ColourBounds(scrolled, TEST::PURE_RED), wxRect(0, 0, View()->GetClientSize().x, 5));

  TEST::SendCommand(Handler(), ZOOM_IN);
  Settle();
  // Doubling gives 1600x1200 and also returns the view to the top left, from the one unit it was
  // scrolled down.
  EXPECT_EQ(View()->GetVirtualSize(), wxSize(1600, 1200));
  EXPECT_EQ(View()->GetViewStart(), wxPoint(0, 0));

  // Scrolls 50 pixels each way, so that Populate has a position to reset. The new picture is still
  // larger than the view, so the return to the origin is not merely the result of it fitting.
  View()->Scroll(10, 10);
  wxImage other = TEST::Picture(400, 300, TEST::PURE_BLUE);
  View()->Populate(&other);
  Settle();
  EXPECT_EQ(View()->GetViewStart(), wxPoint(0, 0));
  EXPECT_EQ(View()->GetVirtualSize(), wxSize(400, 300));
}

TEST_F(ImageEditorTest, AnInvalidPictureLeavesTheViewWhiteAndItsZoomStepsDoNothing)
{
  Open(TEST::Picture(100, 40, TEST::PURE_RED));
  // A default-constructed wxImage holds no pixels and is not valid.
  wxImage invalid;
  View()->Populate(&invalid);
  EXPECT_FALSE(View()->HasPicture());
  EXPECT_EQ(TEST::CountColour(TEST::Capture(View()), TEST::PURE_RED), 0);
  TEST::SendCommand(Handler(), ZOOM_IN);
  TEST::SendCommand(Handler(), ZOOM_OUT);
  // Both steps are ignored and the level stays at 4, in the middle of its range, so both commands
  // remain enabled.
  EXPECT_EQ(View()->GetZoomLevel(), 4);
  EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_IN));
  EXPECT_TRUE(TEST::IsEnabled(Handler(), ZOOM_OUT));
}

TEST_F(ImageEditorTest, ClickingZoomInOnTheToolbarZoomsTheViewAndALargeToolbarHasBigTools)
{
  Open(TEST::Picture(10, 10, TEST::PURE_RED), true);
  wxToolBar* pToolbar = m_pWnd->GetToolbar();
  EXPECT_EQ(pToolbar->GetToolBitmapSize(), wxSize(24, 24));
  ASSERT_NE(pToolbar->FindById(ZOOM_IN), nullptr);
  EXPECT_EQ(pToolbar->FindById(ZOOM_IN)->GetNormalBitmap().GetSize(), wxSize(24, 24));
  EXPECT_EQ(pToolbar->FindById(ZOOM_OUT)->GetShortHelp(), "Zoom Out");
  m_pHost->Raise();
  ASSERT_TRUE(TEST::ClickTool(pToolbar, ZOOM_IN));
  // The click may not have been handled yet when ClickTool returns, so the level is waited for and
  // the size read only afterwards.
  EXPECT_TRUE(TEST::WaitFor([&] { return View()->GetZoomLevel() == 5; }));
  EXPECT_EQ(View()->GetShownSize(), wxSize(20, 20));
}

TEST_F(ImageEditorTest, TheCloseCommandClosesTheWindowByForce)
{
  Open(TEST::Picture(10, 10, TEST::PURE_RED));
  int nCloses = 0;
  // Starts as true, so the check below passes only if the handler ran and saw a forced close. The
  // handler does not skip the event, which keeps the window's own close handling from running.
  bool bCouldVeto = true;
  m_pWnd->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    ++nCloses;
    bCouldVeto = event.CanVeto();
  });
  TEST::SendCommand(m_pWnd->GetEventHandler(), CImageEditorWnd::ID_CLOSE);
  EXPECT_EQ(nCloses, 1);
  EXPECT_FALSE(bCouldVeto);
}

} // namespace
} // namespace KOLVEX
