// The log pane on real windows: time-stamped rows of each kind from any
// thread, the counts posted to every status bar, the idle trim, Clear, the
// host's error callback and the one-column export.

#include "ControlsFixture.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXListLog.h"
#include "VWXLogStatusEvent.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/statbmp.h>
#include <wx/thread.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace KOLVEX {
namespace {

using VWX::CListLog;
using VWX::CListLogEvent;

// Anchored at the start and as long as the stamp itself: "09:05:07 - " takes 11 characters, and
// IsRowOf() cuts off exactly what matched.
const char TIME_PREFIX[] = "^[0-2][0-9]:[0-5][0-9]:[0-5][0-9] - ";

std::string RowText(CListLog& tLog, long nRow)
{
  return tLog.GetItemText(nRow).utf8_string();
}

// GetItem() fills in just the parts named by the mask, so the image has to be asked for. A failed
// lookup gives -100, which cannot be mistaken for -1, the toolkit's value for no image.
int RowImage(CListLog& tLog, long nRow)
{
  wxListItem tItem;
  tItem.SetId(nRow);
  tItem.SetMask(wxLIST_MASK_IMAGE);
  return tLog.GetItem(tItem) ? tItem.GetImage() : -100;
}

// The row as the pane writes it: the time, then the message unchanged.
bool IsRowOf(const std::string& strRow, const std::string& strMessage)
{
  // The stamp is matched as a pattern but the message is compared as plain text, so characters
  // such as % or * in a message have no special meaning. The length of the match is read only
  // after the search has succeeded.
  std::smatch tMatch;
  return std::regex_search(strRow, tMatch, std::regex(TIME_PREFIX)) &&
         strRow.substr(tMatch.length()) == strMessage;
}

// Handles the events queued so far without entering the main loop. Tests can thus look at the
// state before and after delivery at a point they choose.
void Deliver()
{
  wxTheApp->ProcessPendingEvents();
}

class ListLogTest : public TEST::CControlsFixture
{
protected:
  void TearDown() override
  {
    // The callback is static and outlives any single pane, and its data may be a record on a
    // test's stack. It is cleared before the fixture comes down so that no later row calls into a
    // dead record.
    CListLog::SetErrorLogCB(nullptr, nullptr);
    CControlsFixture::TearDown();
  }

  CListLog* MakeLog()
  {
    CListLog* pLog = new CListLog(m_pHost);
    pLog->SetSize(0, 0, 460, 300);
    return pLog;
  }
};

TEST_F(ListLogTest, PaneIsAHiddenOneColumnListKnownAsCListLog)
{
  CListLog* pLog = MakeLog();
  EXPECT_STREQ(pLog->GetClassInfo()->GetClassName(), L"CListLog");
  ASSERT_NE(wxClassInfo::FindClass("CListLog"), nullptr);
  EXPECT_FALSE(wxClassInfo::FindClass("CListLog")->IsDynamic());
  EXPECT_FALSE(pLog->IsShown()) << "the frame shows it when the log is wanted";
  EXPECT_EQ(pLog->GetColumnCount(), 1);
  EXPECT_EQ(pLog->GetColumnWidth(0), 100);
  EXPECT_TRUE(pLog->HasFlag(wxLC_NO_HEADER));
  EXPECT_EQ(pLog->GetImageList(wxIMAGE_LIST_SMALL), VWX::CFrame::GetMainFrame()->GetImageList());
  // Event types are handed out from a rising counter, so a difference of one shows both the order
  // and that no other type was allocated between them.
  EXPECT_EQ(VWX::wxEVT_LOGSTATUS, VWX::wxEVT_LISTLOG + 1) << "the row event's type is allocated first";
}

// One logging call and what it must leave behind. The member pointer lets a single table drive all
// three logging methods; strMessage is the expected text in UTF-8, without the time stamp.
struct TRowCase
{
  const char* pszName;
  void (CListLog::*pfnLog)(const wchar_t*);
  const wchar_t* pszText;
  std::string strMessage;
  int nImage;
  int nInfo, nWarnings, nErrors;
};

TEST_F(ListLogTest, EachKindAddsOneStampedRowWithItsPictureAndCount)
{
  // A null text still makes a row and is counted, with an empty message. The text with % signs
  // must come through unchanged, which it would not if it were used as a format string.
  const TRowCase aCases[] = {
    {"information", &CListLog::LogInfo, L"started", "started", VWX::IMG_INFORMATION, 1, 0, 0},
    {"warning", &CListLog::LogWarning, L"slow link", "slow link", VWX::IMG_WARNING, 0, 1, 0},
    {"error", &CListLog::LogError, L"failed", "failed", VWX::IMG_ERROR, 0, 0, 1},
    {"null text", &CListLog::LogWarning, nullptr, "", VWX::IMG_WARNING, 0, 1, 0},
    {"format characters", &CListLog::LogError, L"100% of %s in %d%n", "100% of %s in %d%n", VWX::IMG_ERROR, 0, 0,
     1},
    {"line break", &CListLog::LogInfo, L"one\ntwo", "one\ntwo", VWX::IMG_INFORMATION, 1, 0, 0},
    {"non-ASCII", &CListLog::LogInfo, L"caf\u00e9 \u2013 ok", "caf\xC3\xA9 \xE2\x80\x93 ok", VWX::IMG_INFORMATION, 1,
     0, 0},
  };
  for (const TRowCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    // A new pane for every case starts the counts at zero, so the expected numbers need no running
    // total.
    CListLog* pLog = MakeLog();
    (pLog->*tCase.pfnLog)(tCase.pszText);
    ASSERT_EQ(pLog->GetItemCount(), 1);
    EXPECT_TRUE(IsRowOf(RowText(*pLog, 0), tCase.strMessage)) << RowText(*pLog, 0);
    EXPECT_EQ(RowImage(*pLog, 0), tCase.nImage);
    EXPECT_EQ(pLog->GetInfoCount(), tCase.nInfo);
    EXPECT_EQ(pLog->GetWarningCount(), tCase.nWarnings);
    EXPECT_EQ(pLog->GetErrorCount(), tCase.nErrors);
    pLog->Destroy();
  }
}

TEST_F(ListLogTest, NewRowsGoLastAndTheColumnWidensButNeverNarrows)
{
  CListLog* pLog = MakeLog();
  pLog->LogInfo(L"short");
  const int nShort = pLog->GetColumnWidth(0);
  pLog->LogInfo(L"a much longer message that needs a wider column than the first one did");
  const int nLong = pLog->GetColumnWidth(0);
  EXPECT_GT(nLong, nShort);
  // The column takes the width of the widest row's text plus 32 pixels. The short third row must
  // not pull it back in.
  EXPECT_EQ(nLong, pLog->GetTextExtent(pLog->GetItemText(1)).GetWidth() + 32);
  pLog->LogInfo(L"x");
  EXPECT_EQ(pLog->GetColumnWidth(0), nLong);
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 2), "x"));
}

TEST_F(ListLogTest, FrameIdlePassKeepsTheNewestTenThousandAndTheCounts)
{
  // The frame's own pane is used, because it is the frame's idle handler that trims it; a pane
  // from MakeLog() would not show that.
  CListLog* pLog = VWX::CFrame::GetMainFrame()->GetListLog();
  ASSERT_NE(pLog, nullptr);
  // The numbers 0 to 10049 split evenly by remainder into 3350 rows of each kind. Trimming to
  // 10000 drops the oldest 50, so "row 50" becomes the first, while the three counts still add up
  // to 10050: they tell what was logged, not what is listed.
  for (int i = 0; i < 10050; ++i)
  {
    const std::wstring strText = L"row " + std::to_wstring(i);
    if (i % 3 == 0)
      pLog->LogInfo(strText.c_str());
    else if (i % 3 == 1)
      pLog->LogWarning(strText.c_str());
    else
      pLog->LogError(strText.c_str());
  }
  Deliver();
  EXPECT_EQ(pLog->GetItemCount(), 10050) << "no idle turn, no trim";
  // Delivering pending events is not an idle turn, so the idle event is sent to the frame by hand.
  wxIdleEvent tIdle;
  VWX::CFrame::GetMainFrame()->GetEventHandler()->ProcessEvent(tIdle);
  ASSERT_EQ(pLog->GetItemCount(), 10000);
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 0), "row 50"));
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 9999), "row 10049"));
  EXPECT_EQ(pLog->GetInfoCount(), 3350);
  EXPECT_EQ(pLog->GetWarningCount(), 3350);
  EXPECT_EQ(pLog->GetErrorCount(), 3350);
}

// A frame with the client's status bar, as every frame of the client has.
wxFrame* MakeStatusFrame()
{
  wxFrame* pFrame = new wxFrame(nullptr, wxID_ANY, "status", wxPoint(0, 340), wxSize(600, 80));
  pFrame->SetStatusBar(new VWX::CDiffStatusbar(pFrame));
  pFrame->Show();
  return pFrame;
}

// Joins information, warnings and errors in that order. A count of zero is shown as an empty
// field, so a bar with nothing to report gives "//".
std::string Counts(wxStatusBar* pBar)
{
  return pBar->GetStatusText(10).utf8_string() + "/" + pBar->GetStatusText(8).utf8_string() + "/" +
         pBar->GetStatusText(6).utf8_string();
}

TEST_F(ListLogTest, StatusBarsShowTheCountsInFieldsTenEightAndSix)
{
  wxFrame* pFrame = MakeStatusFrame();
  VWX::CDiffStatusbar* pBar = static_cast<VWX::CDiffStatusbar*>(pFrame->GetStatusBar());
  CListLog* pLog = MakeLog();
  pLog->LogInfo(L"i");
  // One, two and three rows of the kinds give different numbers, so two swapped fields cannot go
  // unnoticed.
  for (int i = 0; i < 2; ++i)
    pLog->LogWarning(L"w");
  for (int i = 0; i < 3; ++i)
    pLog->LogError(L"e");
  EXPECT_EQ(Counts(pBar), "//") << "the counts are posted, never sent at once";
  Deliver();
  EXPECT_EQ(Counts(pBar), "1/2/3");
  ASSERT_NE(pBar->GetLogIcon(0), nullptr);
  EXPECT_TRUE(pBar->GetLogIcon(0)->IsShown());

  // A floating frame made later starts with the counts of the main pane.
  CListLog* pMain = VWX::CFrame::GetMainFrame()->GetListLog();
  pMain->LogWarning(L"main");
  VWX::CFloatingFrame* pFloating = new VWX::CFloatingFrame(false);
  Deliver();
  // The main pane may already hold rows from the client's start, so the expected text is built
  // from its counts, with zero as an empty field.
  auto shown = [](int nCount) { return nCount == 0 ? std::string() : std::to_string(nCount); };
  EXPECT_EQ(Counts(pFloating->GetDiffStatusBar()), shown(pMain->GetInfoCount()) + "/" +
                                                     shown(pMain->GetWarningCount()) + "/" +
                                                     shown(pMain->GetErrorCount()));
  // Makes sure the comparison above had a number to find; two bars of empty fields would also have
  // been equal.
  EXPECT_NE(pMain->GetWarningCount(), 0);
  pFloating->Close(true);

  // The command goes to the pane itself, and the bars learn of the zero counts through posted
  // events, hence the Deliver() before the check.
  wxCommandEvent tClear(wxEVT_MENU, 20109);
  pLog->GetEventHandler()->ProcessEvent(tClear);
  Deliver();
  EXPECT_EQ(Counts(pBar), "//");
  EXPECT_FALSE(pBar->GetLogIcon(0)->IsShown());
  pFrame->Destroy();
}

TEST_F(ListLogTest, ClearEmptiesAndZeroesButKeepsTheWidthAndTheNewFlag)
{
  CListLog* pLog = MakeLog();
  pLog->LogWarning(L"a warning wide enough to widen the column of the log pane");
  pLog->LogInfo(L"i");
  const int nWidth = pLog->GetColumnWidth(0);
  // The column starts at 100, so it must have grown for the later checks to prove that Clear keeps
  // a widened column.
  ASSERT_GT(nWidth, 100);
  wxCommandEvent tClear(wxEVT_MENU, 20109);
  EXPECT_TRUE(pLog->GetEventHandler()->ProcessEvent(tClear));
  EXPECT_EQ(pLog->GetItemCount(), 0);
  EXPECT_EQ(pLog->GetInfoCount() + pLog->GetWarningCount() + pLog->GetErrorCount(), 0);
  EXPECT_EQ(pLog->GetColumnWidth(0), nWidth);
  EXPECT_TRUE(pLog->HasNewErrorOrWarnings()) << "the warning before Clear still counts as new";
  pLog->LogInfo(L"short");
  EXPECT_EQ(pLog->GetColumnWidth(0), nWidth);
}

TEST_F(ListLogTest, NewErrorOrWarningIsAnsweredOnce)
{
  CListLog* pLog = MakeLog();
  EXPECT_FALSE(pLog->HasNewErrorOrWarnings());
  pLog->LogInfo(L"i");
  EXPECT_FALSE(pLog->HasNewErrorOrWarnings()) << "information is not news";
  pLog->LogError(L"e");
  // Asking resets the answer: the first call after an error or warning returns true and the next
  // one false until another arrives. Code that asks twice for the same news loses it.
  EXPECT_TRUE(pLog->HasNewErrorOrWarnings());
  EXPECT_FALSE(pLog->HasNewErrorOrWarnings());
  pLog->LogWarning(L"w");
  EXPECT_TRUE(pLog->HasNewErrorOrWarnings());
}

// What the callback saw at each call: how many rows the pane had and whether it ran on the GUI
// thread. pLog must be set before the callback is installed, since RecordCall() uses it unchecked.
struct TCallRecord
{
  CListLog* pLog = nullptr;
  std::vector<int> aRowsAtCall;
  std::vector<bool> aOnGuiThread;
};

void RecordCall(void* pvData)
{
  TCallRecord* pRecord = static_cast<TCallRecord*>(pvData);
  pRecord->aRowsAtCall.push_back(pRecord->pLog->GetItemCount());
  pRecord->aOnGuiThread.push_back(wxThread::IsMain());
}

TEST_F(ListLogTest, WarningsAndErrorsCallTheHostOnTheGuiThreadAfterTheirRow)
{
  CListLog* pLog = MakeLog();
  TCallRecord tRecord;
  tRecord.pLog = pLog;
  CListLog::SetErrorLogCB(&RecordCall, &tRecord);
  pLog->LogInfo(L"i");
  EXPECT_TRUE(tRecord.aRowsAtCall.empty()) << "information never calls";
  pLog->LogWarning(L"w");
  pLog->LogError(L"e");
  // The information row is the first, so the warning makes two rows and the error three. A call
  // made before its row was added would have recorded 1 and 2.
  EXPECT_EQ(tRecord.aRowsAtCall, (std::vector<int>{2, 3}));

  // Off the GUI thread the row and its call wait for the GUI thread.
  std::thread([pLog] { pLog->LogWarning(L"from a worker"); }).join();
  // The worker has been joined, so its warning is already queued; the count stays at three because
  // queued rows wait for Deliver().
  EXPECT_EQ(pLog->GetItemCount(), 3);
  EXPECT_EQ(tRecord.aRowsAtCall.size(), 2u);
  Deliver();
  ASSERT_EQ(pLog->GetItemCount(), 4);
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 3), "from a worker"));
  EXPECT_EQ(tRecord.aRowsAtCall, (std::vector<int>{2, 3, 4}));
  // The last entry belongs to the worker's warning: its callback too runs on the GUI thread.
  EXPECT_EQ(tRecord.aOnGuiThread, (std::vector<bool>{true, true, true}));

  CListLog::SetErrorLogCB(nullptr, &tRecord);
  pLog->LogError(L"e");
  EXPECT_EQ(tRecord.aRowsAtCall.size(), 3u) << "a null callback switches the calls off";
}

TEST_F(ListLogTest, RowsFromWorkersArriveWhenHandledNullTextIncluded)
{
  CListLog* pLog = MakeLog();
  // Two calls from one worker test that their order is kept, and that a null text survives the way
  // through the queue.
  std::thread([pLog] {
    pLog->LogInfo(nullptr);
    pLog->LogError(L"%s");
  }).join();
  pLog->LogInfo(L"gui");
  EXPECT_EQ(pLog->GetItemCount(), 1) << "only the GUI thread's row so far";
  EXPECT_EQ(pLog->GetErrorCount(), 0);
  Deliver();
  ASSERT_EQ(pLog->GetItemCount(), 3);
  // The GUI thread's row was logged last but stands first, because it is added at once while the
  // worker's rows wait. Rows are ordered by when they are handled, not by when they were logged.
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 0), "gui"));
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 1), ""));
  EXPECT_TRUE(IsRowOf(RowText(*pLog, 2), "%s"));
  EXPECT_EQ(pLog->GetErrorCount(), 1);
}

TEST_F(ListLogTest, RowEventOfAnUnknownKindAddsNothing)
{
  CListLog* pLog = MakeLog();
  // The cast forces values outside the known kinds into the event, on both sides of the valid
  // range.
  for (int nKind : {3, -1, 7})
  {
    CListLogEvent tEvent(VCM::CString(L"nothing"), static_cast<VWX::TListLogEvtType>(nKind));
    pLog->GetEventHandler()->ProcessEvent(tEvent);
  }
  EXPECT_EQ(pLog->GetItemCount(), 0);
  EXPECT_EQ(pLog->GetInfoCount() + pLog->GetWarningCount() + pLog->GetErrorCount(), 0);
  // An event of a known kind sent the same way does count, which shows that the zeros above come
  // from the kind and not from events that never reach the pane.
  CListLogEvent tError(VCM::CString(L"real"), VWX::LISTLOG_ERROR);
  pLog->GetEventHandler()->ProcessEvent(tError);
  EXPECT_EQ(pLog->GetErrorCount(), 1);
}

TEST_F(ListLogTest, SaveWritesOneQuotedLinePerRow)
{
  CListLog* pLog = MakeLog();
  pLog->LogInfo(L"first");
  pLog->LogWarning(L"say \"hi\"");
  const std::string strPath = HomePath() + "/log.txt";
  ASSERT_TRUE(pLog->SaveToFile(VCM::CString(wxString::FromUTF8(strPath))));
  std::ifstream tIn(strPath);
  std::string strLine;
  std::vector<std::string> aLines;
  // Reading by line works because neither message contains a line break; one inside a cell would
  // stay literal within its quotes and split the row.
  while (std::getline(tIn, strLine))
    aLines.push_back(strLine);
  ASSERT_EQ(aLines.size(), 2u);
  EXPECT_EQ(aLines[0], "\"" + RowText(*pLog, 0) + "\"");
  // The time takes eight characters of digits and colons. The quotes around hi are doubled, and
  // the closing quote of the cell makes three at the end.
  EXPECT_TRUE(std::regex_match(aLines[1], std::regex("\"[0-9:]{8} - say \"\"hi\"\"\"")));
}

} // namespace
} // namespace KOLVEX
