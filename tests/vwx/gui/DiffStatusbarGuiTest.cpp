// The diff status bar of a frame: its fields, the counters, progress, the
// log counts with their icons, and an icon's click from a floating frame.

#include "ControlsFixture.h"
#include "StderrCapture.h"
#include "VWXApplication.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXLogStatusEvent.h"
#include "VWXProgressChangeEvent.h"

#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/srchctrl.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using VWX::CDiffStatusbar;

// Puts the bar into a plain frame and hands it events through its own handler. ProcessEvent
// returns only after the handlers have run, so a test can look at the result straight after Log or
// Progress.
class DiffStatusbarTest : public TEST::CControlsFixture
{
protected:
  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    if (HasFatalFailure())
      return;
    m_pFrame = new wxFrame(nullptr, wxID_ANY, L"status", wxDefaultPosition, wxSize(1000, 200));
    m_pBar = new CDiffStatusbar(m_pFrame);
    m_pFrame->SetStatusBar(m_pBar);
    m_pFrame->Show();
    Settle();
  }
  void TearDown() override
  {
    // TearDown runs even when SetUp stopped early, and the frame is null then. The bar is the
    // frame's child and is destroyed with it.
    if (m_pFrame != nullptr)
      m_pFrame->Destroy();
    TEST::CControlsFixture::TearDown();
  }
  void Log(int nInformation, int nWarnings, int nErrors)
  {
    VWX::CLogStatusEvent event(nInformation, nWarnings, nErrors);
    m_pBar->GetEventHandler()->ProcessEvent(event);
  }
  void Progress(int nValue, int nRange)
  {
    VWX::CProgressChangeEvent event(nValue, nRange);
    m_pBar->GetEventHandler()->ProcessEvent(event);
  }
  std::string Text(int nField) const { return std::string(m_pBar->GetStatusText(nField).utf8_str()); }
  // A part that was not created yet and one that is hidden both count as not shown.
  static bool Shown(wxWindow* pWindow) { return pWindow != nullptr && pWindow->IsShown(); }

  wxFrame* m_pFrame = nullptr;
  CDiffStatusbar* m_pBar = nullptr;
};

TEST_F(DiffStatusbarTest, ElevenFlatFieldsOfTheirWidths)
{
  // The negative width marks the field that takes the space left over; the other ten need 652
  // pixels, which fit the frame's 1000.
  const int aWidths[] = {-1, 100, 100, 150, 50, 24, 60, 24, 60, 24, 60};
  ASSERT_EQ(m_pBar->GetFieldsCount(), 11);
  for (int i = 0; i < 11; ++i)
  {
    EXPECT_EQ(m_pBar->GetStatusWidth(i), aWidths[i]) << i;
    EXPECT_EQ(m_pBar->GetStatusStyle(i), wxSB_FLAT) << i;
  }
  EXPECT_GE(m_pBar->GetSize().GetHeight(), 18);
}

TEST_F(DiffStatusbarTest, CountersShowInTheirFieldsAndClearLeavesTheLogCounts)
{
  m_pBar->SetDiffCurrent(3);
  EXPECT_EQ(Text(2), "Diff 3 of 0") << "no total set";
  // Storing a total leaves the text alone; the next SetDiffCurrent writes both numbers. That is
  // why the line and conflict totals below are set before their current values.
  m_pBar->SetDiffTotal(7);
  EXPECT_EQ(Text(2), "Diff 3 of 0") << "a total shows with the next current";
  m_pBar->SetDiffCurrent(3);
  EXPECT_EQ(Text(2), "Diff 3 of 7");
  m_pBar->SetLineTotal(240);
  m_pBar->SetLineCurrent(12);
  EXPECT_EQ(Text(3), "Line 12 of 240");
  m_pBar->SetConflictTotal(2);
  m_pBar->SetConflictCurrent(1);
  EXPECT_EQ(Text(1), "Conflict 1 of 2");
  m_pBar->SetStatusText(L"free", 0);
  // Gives the bar a warning count, so that the clearing below has something it must leave alone.
  Log(0, 2, 0);
  m_pBar->ClearDiffs();
  EXPECT_EQ(Text(2), "");
  EXPECT_EQ(Text(1), "Conflict 1 of 2");
  m_pBar->ClearConflicts();
  EXPECT_EQ(Text(1), "");
  // Fills the diff field again, as ClearDiffs has emptied it and Clear would have nothing to prove
  // there.
  m_pBar->SetDiffCurrent(4);
  m_pBar->Clear();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Text(i), "") << i;
  EXPECT_EQ(Text(8), "2") << "the warning count stays beside its icon";
  EXPECT_TRUE(Shown(m_pBar->GetLogIcon(1)));
}

// A counter is painted the moment it changes; inside batches, nested or
// not, the changed fields are painted together once the last one ends, and
// a batch that changed nothing paints nothing.
TEST_F(DiffStatusbarTest, ABatchPaintsItsCountersOnceAtItsEnd)
{
  int nPaints = 0;
  m_pBar->Bind(wxEVT_PAINT, [&nPaints](wxPaintEvent& event) {
    ++nPaints;
    // Lets the bar's own paint handling run after the count; without it the bar would no longer
    // draw itself.
    event.Skip();
  });
  m_pBar->SetDiffTotal(9);
  m_pBar->SetLineTotal(90);
  // Runs the paints still waiting from the setup, so that they do not enter the counts below.
  Settle();
  nPaints = 0;
  m_pBar->SetDiffCurrent(1);
  // Nothing has run the event loop since the call, so the paint took place inside SetDiffCurrent.
  EXPECT_EQ(nPaints, 1) << "outside a batch";
  nPaints = 0;
  {
    const CDiffStatusbar::CBatch tOuter(m_pBar);
    {
      const CDiffStatusbar::CBatch tInner(m_pBar);
      m_pBar->SetDiffCurrent(2);
      m_pBar->SetLineCurrent(20);
    }
    // The inner batch has ended by now, but the outer one still holds the paint back.
    m_pBar->ClearConflicts();
    EXPECT_EQ(nPaints, 0);
    // The text changes at once; only its painting is put off.
    EXPECT_EQ(Text(2), "Diff 2 of 9");
  }
  EXPECT_EQ(nPaints, 1);
  EXPECT_EQ(Text(3), "Line 20 of 90");
  nPaints = 0;
  {
    const CDiffStatusbar::CBatch tBatch(m_pBar);
    // A batch accepts a null bar and then does nothing, so a caller without a bar needs no check.
    const CDiffStatusbar::CBatch tNone(nullptr);
  }
  EXPECT_EQ(nPaints, 0);
  m_pBar->SetLineCurrent(21);
  EXPECT_EQ(nPaints, 1) << "after the batches";
}

TEST_F(DiffStatusbarTest, LogCountsShowWithTheirIconsAndGoWhenZero)
{
  Log(0, 2, 0);
  // An icon is created when its count is first above zero, so the other two do not exist yet.
  EXPECT_EQ(m_pBar->GetLogIcon(0), nullptr);
  EXPECT_EQ(m_pBar->GetLogIcon(2), nullptr);
  ASSERT_TRUE(Shown(m_pBar->GetLogIcon(1)));
  EXPECT_EQ(m_pBar->GetLogIcon(1)->GetImage(), VWX::IMG_WARNING);
  EXPECT_EQ(Text(8), "2");
  EXPECT_EQ(Text(10), "");
  EXPECT_EQ(Text(6), "");
  Log(0, 0, 0);
  EXPECT_EQ(Text(8), "");
  // Back at zero the icon no longer shows, and its number is emptied with it.
  EXPECT_FALSE(Shown(m_pBar->GetLogIcon(1)));
  // The arguments are information, warnings and errors; their numbers go to fields 10, 8 and 6,
  // and their icons have the kinds 0, 1 and 2.
  Log(3, 0, 5);
  EXPECT_EQ(Text(10), "3");
  EXPECT_EQ(Text(6), "5");
  EXPECT_EQ(m_pBar->GetLogIcon(0)->GetImage(), VWX::IMG_INFORMATION);
  EXPECT_EQ(m_pBar->GetLogIcon(2)->GetImage(), VWX::IMG_ERROR);
}

TEST_F(DiffStatusbarTest, ProgressShowsTheIconThenTheGauge)
{
  // A value of 0 starts a step and shows only the icon; the gauge is not created before the first
  // value above 0.
  Progress(0, 10);
  ASSERT_NE(m_pBar->GetProgressIcon(), nullptr);
  EXPECT_TRUE(Shown(m_pBar->GetProgressIcon()));
  EXPECT_EQ(m_pBar->GetProgressIcon()->GetImage(), VWX::IMG_PROGRESS);
  EXPECT_EQ(m_pBar->GetGauge(), nullptr);
  Progress(3, 10);
  ASSERT_TRUE(Shown(m_pBar->GetGauge()));
  EXPECT_EQ(m_pBar->GetGauge()->GetRange(), 10);
  EXPECT_EQ(m_pBar->GetGauge()->GetValue(), 3);
  EXPECT_FALSE(Shown(m_pBar->GetProgressIcon()));
  Progress(0, 20);
  EXPECT_TRUE(Shown(m_pBar->GetProgressIcon())) << "a new step shows the icon";
  EXPECT_TRUE(Shown(m_pBar->GetGauge())) << "and leaves the gauge up";
  // The gauge is used again and has to take the new range along with the value.
  Progress(5, 20);
  EXPECT_FALSE(Shown(m_pBar->GetProgressIcon()));
  EXPECT_EQ(m_pBar->GetGauge()->GetRange(), 20);
  EXPECT_EQ(m_pBar->GetGauge()->GetValue(), 5);
  // Negative numbers end the progress and hide both parts.
  Progress(-1, -1);
  EXPECT_FALSE(Shown(m_pBar->GetProgressIcon()));
  EXPECT_FALSE(Shown(m_pBar->GetGauge()));
}

TEST_F(DiffStatusbarTest, IconsAreSquaresOfTheToolbarImageSizeCentredInTheirFields)
{
  Log(1, 1, 1);
  const int nSize = VWX::CFrame::GetMainFrame()->GetImageFactory()->GetTBSize().GetWidth();
  // Each icon sits in the field just left of its number, so the fields run down as the kinds run
  // up.
  const struct
  {
    int nKind;
    int nField;
  } aIcons[] = {{0, 9}, {1, 7}, {2, 5}};
  for (const auto& tIcon : aIcons)
  {
    wxRect tField;
    ASSERT_TRUE(m_pBar->GetFieldRect(tIcon.nField, tField));
    // The same space on both sides: an image of 16 in a field 24 wide starts (24 - 16) / 2 = 4
    // pixels in.
    const wxRect tExpected(tField.x + (tField.width - nSize) / 2, tField.y + (tField.height - nSize) / 2, nSize,
                           nSize);
    EXPECT_EQ(m_pBar->GetLogIcon(tIcon.nKind)->GetRect(), tExpected) << tIcon.nField;
  }
}

TEST_F(DiffStatusbarTest, AnIconOfAFloatingFramesBarShowsTheMainFramesLog)
{
  VWX::CFrame* pMain = VWX::CFrame::GetMainFrame();
  // The log must not be wanted beforehand, or the check after the click would prove nothing.
  ASSERT_FALSE(pMain->IsLogWanted());
  VWX::CFloatingFrame* pFloating = new VWX::CFloatingFrame(false);
  CDiffStatusbar* pBar = pFloating->GetDiffStatusBar();
  VWX::CLogStatusEvent event(0, 1, 0);
  pBar->GetEventHandler()->ProcessEvent(event);
  ASSERT_NE(pBar->GetLogIcon(1), nullptr);
  wxMouseEvent tDown(wxEVT_LEFT_DOWN);
  // The events are made by hand, so the window they come from has to be filled in as well.
  tDown.SetEventObject(pBar->GetLogIcon(1));
  pBar->GetLogIcon(1)->GetEventHandler()->ProcessEvent(tDown);
  EXPECT_FALSE(pMain->IsLogWanted()) << "the click is taken on release";
  wxMouseEvent tUp(wxEVT_LEFT_UP);
  tUp.SetEventObject(pBar->GetLogIcon(1));
  pBar->GetLogIcon(1)->GetEventHandler()->ProcessEvent(tUp);
  EXPECT_TRUE(pMain->IsLogWanted());
  // The fixture knows nothing of this frame, so the test closes it; true means that the close
  // cannot be vetoed.
  pFloating->Close(true);
}

// The counts reach every frame's bar and pass over the dialogs among the
// top-level windows, such as the progress window that lives on once made.
TEST_F(DiffStatusbarTest, ANewFloatingFrameLearnsTheLogCountsPastTheProgressWindow)
{
  VWX::CFrame* pMain = VWX::CFrame::GetMainFrame();
  ASSERT_NE(pMain->GetListLog(), nullptr);
  // The progress window has to exist, as the test is about the counts getting past it.
  ASSERT_NE(VWX::CApplication::GetInstance()->GetProgressWindow(), nullptr);
  // Logged before the frame exists, so its bar can learn the count only by being told afterwards.
  pMain->GetListLog()->LogWarning(L"a warning before the frame");
  VWX::CFloatingFrame* pFloating = new VWX::CFloatingFrame(false);
  // Delivers the queued events, which bring the counts to the new bar.
  wxTheApp->ProcessPendingEvents();
  CDiffStatusbar* pBar = pFloating->GetDiffStatusBar();
  EXPECT_TRUE(Shown(pBar->GetLogIcon(1)));
  // Compared with the log's own count instead of 1, since the main frame's log may already hold
  // other warnings.
  EXPECT_EQ(std::string(pBar->GetStatusText(8).utf8_str()),
            std::to_string(pMain->GetListLog()->GetWarningCount()));
  pFloating->Close(true);
}

// A text set in a batch that leaves the paint to the window, while a
// window of the frame waits for its new size (a search box whose clear
// button just showed), is drawn with the next paint: a paint at once would
// draw that box at the size it no longer has.
TEST_F(DiffStatusbarTest, ATextLeftToTheNextPaintDrawsNothingBeforeTheFrameIsLaidOut)
{
  auto* pSearch = new wxSearchCtrl(m_pFrame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(180, -1));
  pSearch->ShowCancelButton(true);
  Settle();
  // Capturing starts after the search box has settled, so that only messages from the steps below
  // are collected.
  TEST::CStderrCapture tErrors;
  pSearch->ChangeValue(L"Second");
  {
    // With false the end of the batch does not paint at once but leaves it to the window's next
    // paint. The scope closes before Settle, while the box still waits for its new size.
    const CDiffStatusbar::CBatch tLater(m_pBar, false);
    m_pBar->SetStatusText(L"2 items", CDiffStatusbar::FIELD_TEXT);
  }
  Settle();
  // Compared as a whole list, so that a failure prints the messages themselves.
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  EXPECT_EQ(Text(CDiffStatusbar::FIELD_TEXT), "2 items");
}

} // namespace
} // namespace KOLVEX
