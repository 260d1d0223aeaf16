// Messages to the user on the main frame: posted from any thread, shown in
// the order posted as log rows, as an error box or, hosted without the idle
// timer, through the toolkit's log; the log divider; whether the log window
// may come up; the log pane's context menu.

#include "GuiHarness.h"
#include "KitFixture.h"
#include "LogRecorder.h"
#include "ModalDriver.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXListLog.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <thread>
#include <sys/stat.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;


// The pane is fetched from the frame on every call and dereferenced unchecked, so this is valid
// only while the main frame exists and has its log pane.
CListLog& Log()
{
  return *MainFrame().GetListLog();
}

// The display calls only queue a message. This handles the queue on the GUI thread, so a test must
// call it between posting a message and looking for its row or box.
void Deliver()
{
  wxTheApp->ProcessPendingEvents();
}

// The row as the pane writes it: the time, then the message unchanged.
bool IsRowOf(long nRow, const std::string& strMessage)
{
  const std::string strRow = Log().GetItemText(nRow).utf8_string();
  std::smatch tMatch;
  // The prefix is always 11 characters, as in "12:34:56 - ", and what follows is compared as plain
  // text, so percent signs or regex characters in the message need no escaping. The match holds
  // iterators into strRow, which is why the row text is a named local.
  return std::regex_search(strRow, tMatch, std::regex("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9] - ")) &&
         strRow.substr(tMatch.length()) == strMessage;
}

// A row that cannot be read gives -100, which stays distinct from the toolkit's -1 for an item
// without an image.
int RowImage(long nRow)
{
  wxListItem tItem;
  tItem.SetId(nRow);
  // The mask says which fields GetItem fills in; without it the image would not be fetched.
  tItem.SetMask(wxLIST_MASK_IMAGE);
  return Log().GetItem(tItem) ? tItem.GetImage() : -100;
}

// View > Show Log as the menu sends it: the item's new check state.
void ShowLogCommand(bool bShow)
{
  wxCommandEvent tEvent(wxEVT_MENU, 20264);
  // For a check item the event's integer is its new state, 1 or 0. The event is processed
  // synchronously, so the caller can test the result at once without delivering anything.
  tEvent.SetInt(bShow ? 1 : 0);
  MainFrame().GetEventHandler()->ProcessEvent(tEvent);
}

// View > Show Log chosen on the menu bar while the log is hidden: the item
// shows unchecked when the menu opens, and choosing it checks it and sends
// its new state, as the toolkit does for a check item.
void ChooseShowLogInViewMenu()
{
  wxMenuBar* pBar = MainFrame().GetMenuBar();
  ASSERT_NE(pBar, nullptr);
  const int nView = pBar->FindMenu(L"View");
  ASSERT_NE(nView, wxNOT_FOUND);
  wxMenu* pView = pBar->GetMenu(nView);
  wxMenuItem* pItem = pView->FindChildItem(20264);
  ASSERT_NE(pItem, nullptr);
  EXPECT_EQ(pItem->GetItemLabel(), L"Show &Log");
  ASSERT_TRUE(pItem->IsCheckable());
  // Opening a menu makes the toolkit ask for the state of its items. No menu opens here, so that
  // request is made by hand; otherwise the mark could be one set earlier.
  pView->UpdateUI();
  EXPECT_FALSE(pItem->IsChecked()) << "the hidden log";
  // Check only changes the mark and sends no event, so the command with state 1 has to follow
  // separately.
  pItem->Check(true);
  pView->SendEvent(20264, 1);
}

// Both conditions must hold: the pane counts as shown only when it is visible itself and also has
// its part of the split window.
bool LogShown()
{
  return MainFrame().GetSplitter()->IsSplit() && Log().IsShown();
}

// The sash position counts from the top, so it is taken from the client height: a height of 600
// with the sash at 500 gives 100. The value means something only while the window is split.
int DividerFromBottom()
{
  wxSplitterWindow* pSplitter = MainFrame().GetSplitter();
  return pSplitter->GetClientSize().GetHeight() - pSplitter->GetSashPosition();
}

void WriteOptions(const TEST::CGuiHome& tHome, const std::string& strText)
{
  ::mkdir((tHome.GetPath() + "/.kolvex").c_str(), 0750);
  // The stream is a temporary, so the file is written and closed when this statement ends, before
  // the caller starts the client.
  std::ofstream(tHome.GetPath() + "/.kolvex/options.conf") << strText;
}

// The options go into the home before the client starts, because the message under test comes from
// start-up. Finding exactly one row after the log is opened shows that the row was kept while
// hidden and was not added twice.
TEST(MessagesGuiTest, NoMethodCallTimeoutRowWaitsInTheHiddenLogUntilShowLog)
{
  TEST::CGuiHome tHome;
  WriteOptions(tHome, "[Connection]\nNoMethodCallTimeout=1\n");
  RunInFullClient([] {
    Deliver();
    EXPECT_FALSE(MainFrame().IsLogWanted());
    EXPECT_FALSE(LogShown()) << "an information row does not bring the log up";
    ChooseShowLogInViewMenu();
    EXPECT_TRUE(LogShown());
    ASSERT_EQ(Log().GetItemCount(), 1);
    EXPECT_TRUE(IsRowOf(0, "Method call timeouts have been disabled.")) << Log().GetItemText(0);
    EXPECT_EQ(RowImage(0), IMG_INFORMATION);
  });
}

// The counterpart of the test before: with no options file there is no row at all, so the row
// there comes from the option.
TEST(MessagesGuiTest, WithoutTheOptionTheLogStartsEmptyAndHidden)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    Deliver();
    EXPECT_FALSE(LogShown());
    EXPECT_EQ(Log().GetItemCount(), 0);
  });
}

TEST(MessagesGuiTest, ALogIconOfTheStatusBarBringsTheLogUp)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    MainFrame().DisplayInfoMsg(L"quiet");
    Deliver();
    Deliver();
    ASSERT_FALSE(LogShown());
    CDiffStatusbar* pBar = MainFrame().GetDiffStatusBar();
    ASSERT_NE(pBar->GetLogIcon(0), nullptr) << "the information count shows its icon";
    // The information message has just left the log hidden, so if the pane is shown after this
    // made-up click, the click brought it up.
    wxMouseEvent tClick(wxEVT_LEFT_UP);
    tClick.SetEventObject(pBar->GetLogIcon(0));
    pBar->GetLogIcon(0)->GetEventHandler()->ProcessEvent(tClick);
    EXPECT_TRUE(LogShown());
    EXPECT_TRUE(MainFrame().IsLogWanted());
  });
}

struct TKindCase
{
  const char* pszName;
  // A plain function pointer is enough because the lambdas in the table capture nothing; one with
  // a capture would not convert.
  void (*pfnPost)(const wxString&);
  bool bShowsLog;
  int nImage;
};

TEST(MessagesGuiTest, OnlyInformationLeavesAHiddenLogHidden)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    const TKindCase aCases[] = {
      {"information", [](const wxString& s) { MainFrame().DisplayInfoMsg(s); }, false, IMG_INFORMATION},
      {"notification", [](const wxString& s) { MainFrame().DisplayNtfMsg(s); }, true, IMG_INFORMATION},
      {"warning", [](const wxString& s) { MainFrame().DisplayWarningMsg(s); }, true, IMG_WARNING},
      {"error without a box", [](const wxString& s) { MainFrame().DisplayErrorMsg(s, false); }, true, IMG_ERROR},
    };
    for (const TKindCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      ShowLogCommand(false);
      ASSERT_FALSE(LogShown());
      // Hiding the log does not empty it, so rows pile up from case to case and each case counts
      // from its own start: the four cases begin with 0, 1, 2 and 3 rows.
      const int nRows = Log().GetItemCount();
      tCase.pfnPost(wxString::FromUTF8(tCase.pszName));
      EXPECT_EQ(Log().GetItemCount(), nRows) << "posted, not shown at once";
      Deliver();
      EXPECT_EQ(LogShown(), tCase.bShowsLog);
      EXPECT_EQ(MainFrame().IsLogWanted(), tCase.bShowsLog);
      ASSERT_EQ(Log().GetItemCount(), nRows + 1);
      EXPECT_TRUE(IsRowOf(nRows, tCase.pszName));
      EXPECT_EQ(RowImage(nRows), tCase.nImage);
    }
  });
}

TEST(MessagesGuiTest, FormatCharactersStayLiteralInRowsAndInTheErrorBox)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CModalDriver tDriver;
    wxMessageDialog* pBox = nullptr;
    std::string strMessage, strCaption;
    long nStyle = 0;
    // The driver runs this in place of showing the box and then returns wxID_OK. The texts are
    // copied out here because the box need not outlive the call; afterwards pBox is only compared
    // with null. A dialog of another class leaves it null and fails that check.
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
      pBox = dynamic_cast<wxMessageDialog*>(&tDialog);
      if (pBox == nullptr)
        return;
      strMessage = pBox->GetMessage().utf8_string();
      strCaption = pBox->GetTitle().utf8_string();
      nStyle = pBox->GetMessageDialogStyle();
      EXPECT_EQ(pBox->GetParent(), &MainFrame()) << "the visible frame";
    });
    MainFrame().DisplayWarningMsg(L"%s of %d at 100%");
    MainFrame().DisplayErrorMsg(L"%s failed %d%n", true);
    Deliver();
    ASSERT_EQ(Log().GetItemCount(), 1) << "the box is no row";
    EXPECT_TRUE(IsRowOf(0, "%s of %d at 100%"));
    ASSERT_NE(pBox, nullptr) << "the error box was shown";
    EXPECT_EQ(strMessage, "%s failed %d%n");
    EXPECT_EQ(strCaption, "Kolvex");
    // The mask limits the comparison to the buttons and the error icon: OK and the icon must be
    // set, Yes/No and Cancel must not, and other style bits do not matter.
    EXPECT_EQ(nStyle & (wxOK | wxICON_ERROR | wxYES_NO | wxCANCEL), wxOK | wxICON_ERROR);
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

TEST(MessagesGuiTest, AnErrorBoxLeavesAHiddenLogAlone)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    TEST::CModalDriver tDriver;
    // The answer has to be queued before the message is delivered: a dialog that finds the
    // driver's queue empty is recorded as a failure and cancelled.
    tDriver.Answer(wxID_OK);
    MainFrame().DisplayErrorMsg(L"boxed", true);
    Deliver();
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_FALSE(LogShown());
    EXPECT_FALSE(MainFrame().IsLogWanted());
    EXPECT_EQ(Log().GetItemCount(), 0);
  });
}

TEST(MessagesGuiTest, MessagesAppearInTheOrderPostedWorkersIncluded)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    MainFrame().DisplayInfoMsg(L"one");
    // Joining each worker before the next post fixes the order of the four messages; with the
    // threads left running, the expected order would be a matter of chance.
    std::thread([] { MainFrame().DisplayWarningMsg(L"two from a worker"); }).join();
    MainFrame().DisplayErrorMsg(L"three", false);
    std::thread([] { MainFrame().DisplayNtfMsg(L"four from a worker"); }).join();
    EXPECT_EQ(Log().GetItemCount(), 0) << "nothing before the GUI thread handles its pending events";
    Deliver();
    ASSERT_EQ(Log().GetItemCount(), 4);
    EXPECT_TRUE(IsRowOf(0, "one"));
    EXPECT_TRUE(IsRowOf(1, "two from a worker"));
    EXPECT_TRUE(IsRowOf(2, "three"));
    EXPECT_TRUE(IsRowOf(3, "four from a worker"));
    EXPECT_EQ(RowImage(1), IMG_WARNING);
  });
}

// Hosted without the idle timer every kind goes to the toolkit's log as it
// stands, at the kind's level, and no box opens.
class HostedMessages : public TEST::CKitFixture
{
};

TEST_F(HostedMessages, GoToTheToolkitLogAtTheirLevelsWithoutABox)
{
  // The toolkit drops messages of the information level unless verbose logging is on. It is
  // switched off again only after delivery, so the first message is handled while it still counts,
  // and "not verbose" must leave no record.
  wxLog::SetVerbose(true);
  MainFrame().DisplayInfoMsg(L"info %s");
  MainFrame().DisplayNtfMsg(L"notification %d");
  MainFrame().DisplayWarningMsg(L"warning 100%");
  MainFrame().DisplayErrorMsg(L"error %s %s", true);
  MainFrame().DisplayErrorMsg(L"plain error", false);
  Deliver();
  wxLog::SetVerbose(false);
  MainFrame().DisplayInfoMsg(L"not verbose");
  Deliver();
  const std::vector<std::pair<wxLogLevel, std::string>> aExpected = {
    {wxLOG_Info, "info %s"},          {wxLOG_Message, "notification %d"}, {wxLOG_Warning, "warning 100%"},
    {wxLOG_Error, "error %s %s"},     {wxLOG_Error, "plain error"}};
  EXPECT_EQ(m_pLog->GetRecords(), aExpected);
  EXPECT_TRUE(m_pDriver->GetEntered().empty()) << "no box in hosted use without the idle timer";
  EXPECT_EQ(Log().GetItemCount(), 0);
}

// The stored text goes into the settings file as it stands, while nStored is the position expected
// to be taken from it, with 0 meaning the default. That is why the negative case writes -40 but
// has 0 here.
struct TDividerCase
{
  const char* pszName;
  const char* pszStored;
  int nStored;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; failures then show the case's name instead of its bytes.
void PrintTo(const TDividerCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class LogDivider : public ::testing::TestWithParam<TDividerCase>
{
};

// A stored position above 0 is taken as it is; none, 0 or a negative one
// puts the divider 100 pixels above the bottom.
TEST_P(LogDivider, FirstShowTakesTheStoredPositionOrAHundredAboveTheBottom)
{
  TEST::CGuiHome tHome;
  std::ofstream(tHome.GetPath() + "/.kolvexrc") << "[Dlgs/Main]\n" << GetParam().pszStored;
  RunInFullClient([] {
    ASSERT_FALSE(LogShown());
    // The window needs room for a divider at 230 as well as for 100 pixels below the default one;
    // in a lower window the splitter could move the divider itself.
    ASSERT_GT(MainFrame().GetSplitter()->GetClientSize().GetHeight(), 300);
    ShowLogCommand(true);
    ASSERT_TRUE(LogShown());
    EXPECT_EQ(MainFrame().GetSplitter()->GetWindow1(), MainFrame().GetHostPanel());
    EXPECT_EQ(MainFrame().GetSplitter()->GetWindow2(), static_cast<wxWindow*>(&Log()));
    if (GetParam().nStored > 0)
    {
      EXPECT_EQ(MainFrame().GetSplitter()->GetSashPosition(), GetParam().nStored);
    }
    else
    {
      // The default may be off by two pixels either way, so with a client height of 600 a sash
      // from 498 to 502 passes. A stored position must match exactly.
      EXPECT_NEAR(DividerFromBottom(), 100, 2);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Stored, LogDivider,
                         ::testing::Values(TDividerCase{"None", "", 0}, TDividerCase{"Zero", "Log Position=0\n", 0},
                                           TDividerCase{"Negative", "Log Position=-40\n", 0},
                                           TDividerCase{"Stored", "Log Position=230\n", 230}),
                         [](const ::testing::TestParamInfo<TDividerCase>& tInfo) {
                           // The name becomes the last part of the test's full name, so it must be
                           // unique among the cases and hold only letters, digits and underscores.
                           return std::string(tInfo.param.pszName);
                         });

TEST(MessagesGuiTest, HidingAndShowingTheLogRestoresTheDivider)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    ShowLogCommand(true);
    MainFrame().GetSplitter()->SetSashPosition(250, true);
    ShowLogCommand(false);
    EXPECT_FALSE(LogShown());
    EXPECT_FALSE(MainFrame().IsLogWanted());
    // By now the window is no longer split and has no divider to read. A hide that saved the
    // position regardless would lose the 250 set above.
    ShowLogCommand(false);
    ShowLogCommand(true);
    EXPECT_TRUE(LogShown());
    EXPECT_EQ(MainFrame().GetSplitter()->GetSashPosition(), 250) << "a second hide while hidden keeps the divider";
    MainFrame().ActivateLogView();
    EXPECT_EQ(MainFrame().GetSplitter()->GetSashPosition(), 250) << "showing a shown log moves nothing";
  });
}

TEST(MessagesGuiTest, DisplayLogWindowFollowsItsRules)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Without the idle timer the log window may come up when it is allowed and no modal dialog
    // runs; the modal state makes no difference. With the timer running the modal state must be
    // set as well, so allowed alone gives true in the first table and false in the second.
    struct
    {
      bool bAllowed;
      bool bModalState;
      bool bModalDialog;
      bool bExpected;
    } const aWithoutTimer[] = {
      {true, false, false, true},  {false, false, false, false}, {true, false, true, false},
      {true, true, false, true},   {false, true, false, false},  {true, true, true, false},
    };
    // The idle timer cannot be stopped once started: its rows come last.
    decltype(aWithoutTimer) aWithTimer = {
      {true, false, false, false}, {true, true, false, true},  {true, true, true, false},
      {false, true, false, false}, {false, false, false, false}, {true, false, true, false},
    };
    // A plain panel serves as the modal dialog, since only its being registered with the frame
    // matters here. Its parent owns it, so it is not deleted in the test.
    wxPanel* pDialog = new wxPanel(MainFrame().GetHostPanel());
    for (int nPhase = 0; nPhase < 2; ++nPhase)
    {
      if (nPhase == 1)
        MainFrame().StartIdleTimer();
      const auto& aCases = nPhase == 0 ? aWithoutTimer : aWithTimer;
      // One bound serves both tables because the second is declared with the type of the first,
      // its length of six included. A row added to the first needs a partner in the second, or a
      // zero-filled one is tested.
      for (size_t i = 0; i < sizeof(aWithoutTimer) / sizeof(aWithoutTimer[0]); ++i)
      {
        SCOPED_TRACE(testing::Message() << "timer " << nPhase << ", case " << i);
        MainFrame().SetLogWindowAllowed(aCases[i].bAllowed);
        MainFrame().SetModalState(aCases[i].bModalState);
        if (aCases[i].bModalDialog)
          MainFrame().RunModalDialog(pDialog);
        EXPECT_EQ(MainFrame().DisplayLogWindow(), aCases[i].bExpected);
        // The dialog is ended within its own case, so the next one starts without it.
        if (aCases[i].bModalDialog)
          MainFrame().EndModalDialog();
      }
    }
    MainFrame().SetLogWindowAllowed(true);
    MainFrame().SetModalState(false);
  });
}

// Chooses the first item that can be chosen once the menu is up: the fixed
// items have no taker here and are disabled, so that is Clear. A menu that
// never takes the keys is closed after a few seconds so the test ends.
class CMenuChooser : public wxTimer
{
public:
  void Notify() override
  {
    ++nTicks;
    // Open ticks count only until the choice is made, so the keys go out once, on the third tick
    // after the menu opens, about 150 ms at the 50 ms used below. The flag is set before the keys
    // are sent, so a tick arriving meanwhile cannot send them again.
    if (bOpen && !bChosen && ++nTicksOpen >= 3)
    {
      bChosen = true;
      wxUIActionSimulator& tInput = TEST::Input();
      tInput.Char(WXK_DOWN);
      tInput.Char(WXK_RETURN);
    }
    else if (nTicks > 100)
      TEST::Input().Char(WXK_ESCAPE);
  }
  bool bOpen = false;
  bool bChosen = false;
  int nTicks = 0;
  int nTicksOpen = 0;
};

TEST(MessagesGuiTest, ContextMenuOfTheLogClearsIt)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    ShowLogCommand(true);
    // Written straight to the pane and not through the frame's queue, so no delivery is needed. It
    // gives Clear both a row and a warning count to reset.
    Log().LogWarning(L"to be cleared");
    Log().SetFocus();
    std::vector<std::string> aItems;
    std::vector<bool> aEnabled;
    CMenuChooser tChooser;
    auto fnOpen = [&](wxMenuEvent& event) {
      tChooser.bOpen = true;
      wxMenu* pMenu = event.GetMenu();
      // The items are recorded for the first menu only; a later opening would otherwise append to
      // the lists and spoil the comparison.
      if (pMenu == nullptr || !aItems.empty())
        return;
      for (wxMenuItem* pItem : pMenu->GetMenuItems())
      {
        aItems.push_back(pItem->IsSeparator() ? "|" : pItem->GetItemLabel().utf8_string() + " (" +
                                                         pItem->GetHelp().utf8_string() + ")");
        // Separators get an entry too, which keeps both lists in step: index 4 is "|" in one and
        // true in the other.
        aEnabled.push_back(pItem->IsEnabled());
      }
    };
    MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);

    // The timer must run before the event is sent, because processing it opens the menu and does
    // not return until the menu closes; the keys can come only from ticks in between.
    tChooser.Start(50);
    wxContextMenuEvent tMenu(wxEVT_CONTEXT_MENU, Log().GetId(), wxDefaultPosition);
    tMenu.SetEventObject(&Log());
    Log().GetEventHandler()->ProcessEvent(tMenu);
    tChooser.Stop();

    // The handler refers to locals of this test, so it must go before they do. Unbinding needs the
    // very object that was bound, which is why the lambda has a name.
    MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
    EXPECT_EQ(aItems, (std::vector<std::string>{"&New (New)", "&Open (Open)", "Open in New &Tab (Open in New Tab)",
                                                "Open in New &Window (Open in New Window)", "|",
                                                "&Clear (Clear all log messages)",
                                                "Sa&ve to File (Save the log to a specified file)"}));
    EXPECT_EQ(aEnabled, (std::vector<bool>{false, false, false, false, true, true, true}));
    EXPECT_EQ(Log().GetItemCount(), 0) << "Clear reached the pane through the frame";
    EXPECT_EQ(Log().GetWarningCount(), 0);
  });
}

} // namespace
} // namespace KOLVEX
