// The Help menu in the client: the help window over the books the build
// writes, a help controller that records what it is asked, the knowledge
// base through a browser recorder, the getting-started frames, the options
// sheet and the About box.

#include "GuiHarness.h"
#include "KitFixture.h"
#include "LogRecorder.h"
#include "VWXImageFactory.h"
#include "VWXListLog.h"
#include "ManagedDisplay.h"
#include "StderrCapture.h"
#include "ResourceArchive.h"
#include "VROOptionsConfig.h"
#include "VWXAboutDlg.h"
#include "VWXApplication.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXGettingStartedWSNode.h"
#include "VWXNode.h"
#include "VWXOptionsPropSheet.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;

const int ID_OPTIONS = 20160;
const int ID_USER_GUIDE = 20279;
const int ID_ADMIN_GUIDE = 20280;
const int ID_KNOWLEDGE_BASE = 20281;
const int ID_GS_WS = 20282;
const int ID_GS_MERGING = 20283;
const int ID_GS_STREAM = 20284;
const int ID_GS_PROJECTS = 20285;

// The help directory for the life of the object.
class CHelpDir
{
public:
  explicit CHelpDir(const std::string& strDir)
  {
    const char* pszOld = std::getenv("KOLVEX_HELP_DIR");
    m_bHadOld = pszOld != nullptr;
    if (m_bHadOld)
      m_strOld = pszOld;
    ::setenv("KOLVEX_HELP_DIR", strDir.c_str(), 1);
  }
  ~CHelpDir()
  {
    if (m_bHadOld)
      ::setenv("KOLVEX_HELP_DIR", m_strOld.c_str(), 1);
    else
      ::unsetenv("KOLVEX_HELP_DIR");
  }
  CHelpDir(const CHelpDir&) = delete;
  CHelpDir& operator=(const CHelpDir&) = delete;

private:
  bool m_bHadOld = false;
  std::string m_strOld;
};

class HelpTest : public TEST::CKitFixture
{
protected:
  static CFrame& Frame() { return *wxGetApp().GetFrame(); }

  static void Command(int nId)
  {
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    tEvent.SetEventObject(&Frame());
    Frame().GetEventHandler()->ProcessEvent(tEvent);
  }
};

// The page the main frame's help window shows.
std::string ShownPage()
{
  wxHtmlHelpController* pHelp = TEST::MainFrame().GetHelpController();
  if (pHelp == nullptr || pHelp->GetHelpWindow() == nullptr)
    return "<no help window>";
  return pHelp->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage().utf8_string();
}

bool EndsWith(const std::string& strText, const std::string& strEnd)
{
  return strText.size() >= strEnd.size() && strText.compare(strText.size() - strEnd.size(), strEnd.size(), strEnd) == 0;
}

// ---- The help controller's calls ---------------------------------------------------

typedef std::vector<std::string> TCalls;

class CRecordingHelp : public wxHtmlHelpController
{
public:
  CRecordingHelp(TCalls* pCalls, bool bBooksOpen) : m_pCalls(pCalls), m_bBooksOpen(bBooksOpen) {}
  bool Initialize(const wxString& strFile) override
  {
    m_pCalls->push_back("Initialize " + strFile.utf8_string());
    return m_bBooksOpen;
  }
  bool DisplayContents() override
  {
    m_pCalls->push_back("DisplayContents");
    return true;
  }
  bool DisplaySection(const wxString& strSection) override
  {
    m_pCalls->push_back("DisplaySection " + strSection.utf8_string());
    return true;
  }

private:
  TCalls* m_pCalls;
  bool m_bBooksOpen;
};

class CRecordingFrameBase : public CFrameBase
{
public:
  explicit CRecordingFrameBase(bool bBooksOpen = true) : m_bBooksOpen(bBooksOpen) {}
  wxHtmlHelpController* CreateHelpController() override
  {
    ++nCreated;
    return new CRecordingHelp(&aCalls, m_bBooksOpen);
  }

  TCalls aCalls;
  int nCreated = 0;

private:
  bool m_bBooksOpen;
};

TEST_F(HelpTest, LaunchHelpSplitsTheLocationIntoBookAndPage)
{
  const std::string strDir = "/books/of/help";
  CHelpDir tDir(strDir);
  const struct
  {
    const wchar_t* pszLocation;
    TCalls aExpected;
  } aCases[] = {
    {L"", {"Initialize " + strDir + "/kolvex-user-guide", "DisplayContents"}},
    {L"kolvex-admin-guide:", {"Initialize " + strDir + "/kolvex-admin-guide", "DisplayContents"}},
    {L"ch05.html", {"Initialize " + strDir + "/kolvex-user-guide", "DisplaySection ch05.html"}},
    {L"a:b:c", {"Initialize " + strDir + "/a", "DisplaySection b:c"}},
    {L"kolvex-user-guide:ch01s02.html#id374762",
     {"Initialize " + strDir + "/kolvex-user-guide", "DisplaySection ch01s02.html#id374762"}},
  };
  CRecordingFrameBase tBase;
  for (const auto& tCase : aCases)
  {
    tBase.aCalls.clear();
    tBase.LaunchHelp(tCase.pszLocation);
    EXPECT_EQ(tBase.aCalls, tCase.aExpected) << wxString(tCase.pszLocation).utf8_string();
    EXPECT_EQ(tBase.GetLastHelpLocation(), wxString(tCase.pszLocation));
  }
  EXPECT_EQ(tBase.nCreated, 1) << "one controller for every call";
}

TEST_F(HelpTest, NothingReachesTheControllerWithoutAHelpLocation)
{
  CHelpDir tDir("");
  CRecordingFrameBase tBase;
  tBase.LaunchHelp(L"");
  tBase.LaunchHelp(L"kolvex-admin-guide:ch14s03.html");
  EXPECT_TRUE(tBase.aCalls.empty());
}

// The controller would open an empty help window for a book it could not
// open.
TEST_F(HelpTest, ABookThatDoesNotOpenIsNotDisplayed)
{
  CHelpDir tDir("/books/of/help");
  CRecordingFrameBase tBase(false);
  tBase.LaunchHelp(L"ch05.html");
  EXPECT_EQ(tBase.aCalls, TCalls{"Initialize /books/of/help/kolvex-user-guide"});
}

// ---- The real help window -----------------------------------------------------------

TEST_F(HelpTest, UserGuideThenAdminGuideInTheHelpWindow)
{
  CHelpDir tDir(KOLVEX_TEST_HELP_DIR);
  Command(ID_USER_GUIDE);
  wxHtmlHelpController* pHelp = Frame().GetHelpController();
  ASSERT_NE(pHelp, nullptr);
  ASSERT_NE(pHelp->GetFrame(), nullptr);
  EXPECT_TRUE(pHelp->GetFrame()->IsShown());
  const wxHtmlBookRecArray& aBooks = pHelp->GetHelpData()->GetBookRecArray();
  ASSERT_EQ(aBooks.GetCount(), 1u);
  EXPECT_EQ(aBooks[0].GetTitle(), "Kolvex User Guide");
  EXPECT_TRUE(EndsWith(ShownPage(), "kolvex-user-guide.zip#zip:ch01.html")) << ShownPage();
  EXPECT_NE(pHelp->GetFrame()->GetTitle().find("Kolvex User Guide"), wxString::npos)
    << pHelp->GetFrame()->GetTitle().utf8_string();

  Command(ID_ADMIN_GUIDE);
  EXPECT_EQ(Frame().GetHelpController(), pHelp);
  ASSERT_EQ(aBooks.GetCount(), 2u);
  EXPECT_EQ(aBooks[1].GetTitle(), "Kolvex Administration Guide");
  EXPECT_TRUE(EndsWith(ShownPage(), "kolvex-admin-guide.zip#zip:ch01.html")) << ShownPage();

  // Both books have pages of every name: each location shows its own.
  const struct
  {
    const wchar_t* pszLocation;
    const char* pszPage;
    const char* pszAnchor;
  } aPages[] = {
    {L"kolvex-user-guide:ch01s02.html#id374762", "kolvex-user-guide.zip#zip:ch01s02.html", "id374762"},
    {L"kolvex-admin-guide:ch14.html", "kolvex-admin-guide.zip#zip:ch14.html", ""},
    {L"ch14.html", "kolvex-user-guide.zip#zip:ch14.html", ""},
    {L"", "kolvex-user-guide.zip#zip:ch01.html", ""},
    {L"kolvex-admin-guide:", "kolvex-admin-guide.zip#zip:ch01.html", ""},
  };
  for (const auto& tPage : aPages)
  {
    Frame().LaunchHelp(tPage.pszLocation);
    EXPECT_TRUE(EndsWith(ShownPage(), tPage.pszPage)) << ShownPage();
    EXPECT_EQ(pHelp->GetHelpWindow()->GetHtmlWindow()->GetOpenedAnchor().utf8_string(), tPage.pszAnchor)
      << ShownPage();
  }
  EXPECT_EQ(aBooks.GetCount(), 2u) << "a book is opened once";
  EXPECT_TRUE(m_pLog->GetErrors().empty()) << m_pLog->GetErrors().front();
  // The hosted client outlives the test, and a help window left on the
  // screen would be the visible frame of the tests after it.
  wxWindow* pHelpFrame = pHelp->GetFrame();
  pHelp->Quit();
  wxTheApp->ProcessIdle();
  EXPECT_EQ(wxTopLevelWindows.Find(pHelpFrame), nullptr);
}

// The full client, whose menu bar carries the accelerators.
TEST(HelpFullClientTest, F1ShowsTheUserGuidesContents)
{
  TEST::CGuiHome tHome;
  CHelpDir tDir(KOLVEX_TEST_HELP_DIR);
  TEST::RunInFullClient([&] {
    CFrame& tFrame = *wxGetApp().GetFrame();
    ASSERT_NE(tFrame.GetMenuBar(), nullptr);
    wxMenuItem* pItem = tFrame.GetMenuBar()->FindItem(ID_USER_GUIDE);
    ASSERT_NE(pItem, nullptr);
    std::unique_ptr<wxAcceleratorEntry> pAccel(pItem->GetAccel());
    ASSERT_TRUE(pAccel);
    EXPECT_EQ(pAccel->GetKeyCode(), WXK_F1);
    EXPECT_EQ(pAccel->GetFlags(), wxACCEL_NORMAL);
    wxCommandEvent tEvent(wxEVT_MENU, pItem->GetId());
    tFrame.GetEventHandler()->ProcessEvent(tEvent);
    wxHtmlHelpController* pHelp = tFrame.GetHelpController();
    ASSERT_NE(pHelp, nullptr);
    ASSERT_NE(pHelp->GetFrame(), nullptr);
    EXPECT_TRUE(pHelp->GetFrame()->IsShown());
    EXPECT_NE(pHelp->GetFrame()->GetTitle().find("Kolvex User Guide"), wxString::npos);
  });
}

// The menu items the user chooses carry the commands the launchers answer,
// which the tests below send.
TEST(HelpFullClientTest, MenuItemsCarryTheLaunchersCommands)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    wxMenuBar* pBar = TEST::MainFrame().GetMenuBar();
    ASSERT_NE(pBar, nullptr);
    const struct
    {
      const char* pszMenu;
      const char* pszItem;
      int nId;
    } aItems[] = {
      {"Help", "User Guide", ID_USER_GUIDE},
      {"Help", "Admin Guide", ID_ADMIN_GUIDE},
      {"Help", "Knowledge Base", ID_KNOWLEDGE_BASE},
      {"Help", "Navigating the GUI", ID_GS_WS},
      {"Help", "Streams", ID_GS_STREAM},
      {"Help", "Merging", ID_GS_MERGING},
      {"Help", "Projects", ID_GS_PROJECTS},
      {"Help", "About", wxID_ABOUT},
      {"Tools", "Options", ID_OPTIONS},
    };
    for (const auto& tItem : aItems)
      EXPECT_EQ(pBar->FindMenuItem(tItem.pszMenu, tItem.pszItem), tItem.nId) << tItem.pszMenu << " > " << tItem.pszItem;
  });
}

// F1 pressed on the keyboard: the window manager gives the frame the focus
// the key needs. The controller is made on the first launch whatever the
// books, so its existence tells that the key was handled.
struct TF1Case
{
  const char* pszName;
  bool bBooks;
};

void PrintTo(const TF1Case& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class F1KeyTest : public ::testing::TestWithParam<TF1Case>
{
};

TEST_P(F1KeyTest, ShowsTheUserGuideOrNothingWithoutBooks)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  const std::string strEmpty = tHome.GetPath() + "/no-books";
  std::filesystem::create_directory(strEmpty);
  CHelpDir tDir(GetParam().bBooks ? std::string(KOLVEX_TEST_HELP_DIR) : strEmpty);
  TEST::RunInFullClient([&] {
    CFrame& tFrame = TEST::MainFrame();
    ASSERT_TRUE(TEST::WaitFor([&] { return tFrame.IsActive(); })) << "the window manager never focused the frame";
    ASSERT_EQ(tFrame.GetHelpController(), nullptr);
    const size_t nWindows = wxTopLevelWindows.GetCount();
    TEST::Input().Char(WXK_F1);
    ASSERT_TRUE(TEST::WaitFor([&] { return tFrame.GetHelpController() != nullptr; })) << "F1 launched no help";
    wxHtmlHelpController* pHelp = tFrame.GetHelpController();
    if (!GetParam().bBooks)
    {
      for (int i = 0; i < 10; ++i)
        wxYield();
      EXPECT_EQ(pHelp->GetFrame(), nullptr);
      EXPECT_EQ(wxTopLevelWindows.GetCount(), nWindows);
      EXPECT_EQ(wxGetApp().GetFrame(), &tFrame) << "the client goes on";
      EXPECT_TRUE(tFrame.IsShown());
      return;
    }
    ASSERT_TRUE(TEST::WaitFor([&] { return pHelp->GetFrame() != nullptr && pHelp->GetFrame()->IsShown(); }));
    EXPECT_NE(pHelp->GetFrame()->GetTitle().find("Kolvex User Guide"), wxString::npos)
      << pHelp->GetFrame()->GetTitle().utf8_string();
    EXPECT_TRUE(EndsWith(ShownPage(), "kolvex-user-guide.zip#zip:ch01.html")) << ShownPage();
  });
}

INSTANTIATE_TEST_SUITE_P(Help, F1KeyTest, ::testing::Values(TF1Case{"Books", true}, TF1Case{"EmptyDirectory", false}),
                         [](const ::testing::TestParamInfo<TF1Case>& tInfo) { return std::string(tInfo.param.pszName); });

TEST_F(HelpTest, AnEmptyHelpDirectoryShowsNothing)
{
  const std::string strEmpty = HomePath() + "/no-books";
  std::filesystem::create_directory(strEmpty);
  CHelpDir tDir(strEmpty);
  const size_t nWindows = wxTopLevelWindows.GetCount();
  Command(ID_USER_GUIDE);
  Command(ID_ADMIN_GUIDE);
  ASSERT_NE(Frame().GetHelpController(), nullptr);
  EXPECT_EQ(Frame().GetHelpController()->GetFrame(), nullptr);
  EXPECT_EQ(wxTopLevelWindows.GetCount(), nWindows);
  EXPECT_TRUE(m_pLog->GetErrors().empty()) << m_pLog->GetErrors().front();
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
  EXPECT_NE(wxGetApp().GetFrame(), nullptr) << "the client goes on";
}

// ---- Knowledge base and getting started -----------------------------------------

std::vector<std::string> s_aBrowsed;

bool RecordBrowser(const wxString& strAddress, int nFlags)
{
  s_aBrowsed.push_back(strAddress.utf8_string() + " flags " + std::to_string(nFlags));
  return true;
}

TEST_F(HelpTest, KnowledgeBaseHandsTheConfiguredAddressToTheBrowserOnce)
{
  s_aBrowsed.clear();
  const CFrame::TBrowserLauncher pfnOld = CFrame::SetBrowserLauncher(&RecordBrowser);
  Command(ID_KNOWLEDGE_BASE);
  CFrame::SetBrowserLauncher(pfnOld);
  EXPECT_EQ(s_aBrowsed, std::vector<std::string>{std::string(KOLVEX_TEST_KB_ADDRESS) + " flags 0"});
}

std::vector<CFloatingFrame*> OpenFloatingFrames()
{
  std::vector<CFloatingFrame*> aFrames;
  const VCM::CArray<long>& aIds = wxGetApp().GetFrame()->GetFloatingFrames();
  for (int i = 0; i < aIds.GetCount(); ++i)
    aFrames.push_back(dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(aIds[i])));
  return aFrames;
}

// A getting-started node with a page of its own (the later subsystem's
// node types) opens in a frame of its own at every launch; the factory's
// nodes have none yet, so their commands open nothing.
class CGettingStartedPage : public CNode
{
public:
  CGettingStartedPage()
    : CNode(NODE_TYPE_GETTING_STARTED_WS, nullptr, IMG_APPLICATION, IMG_APPLICATION, L"Getting Started: Test", 0)
  {
  }
};

TEST_F(HelpTest, GettingStartedOpensAFrameOnlyForANodeWithAPage)
{
  CServerNodeFactory& tFactory = wxGetApp().GetServerNodeFactory();
  // Merging has its page; its own test opens it.
  for (int nCommand : {ID_GS_WS, ID_GS_STREAM, ID_GS_PROJECTS})
  {
    Command(nCommand);
    EXPECT_TRUE(OpenFloatingFrames().empty()) << nCommand;
  }
  EXPECT_FALSE(CFrame::CanLaunchGettingStarted(CNodePtr(tFactory.GetGettingStartedWSNode())));

  CGettingStartedPage tPage;
  ASSERT_TRUE(CFrame::CanLaunchGettingStarted(CNodePtr(&tPage)));
  Frame().LaunchGettingStarted(CNodePtr(&tPage));
  Frame().LaunchGettingStarted(CNodePtr(&tPage));
  const std::vector<CFloatingFrame*> aFrames = OpenFloatingFrames();
  ASSERT_EQ(aFrames.size(), 2u);
  EXPECT_NE(aFrames[0], aFrames[1]);
  for (CFloatingFrame* pFrame : aFrames)
  {
    ASSERT_NE(pFrame, nullptr);
    EXPECT_FALSE(pFrame->IsModal());
    EXPECT_TRUE(pFrame->IsShown());
    EXPECT_EQ(static_cast<CNode*>(pFrame->GetNode()), &tPage);
    EXPECT_EQ(pFrame->GetTitle().utf8_string(), "Getting Started: Test");
  }
  for (CFloatingFrame* pFrame : aFrames)
    pFrame->Close(true);
}

// No browser to start: BROWSER names a program that is not there and PATH
// holds no desktop handler. The client says so in its own words, once in a
// box and once in the log pane, and the toolkit's raw error stays out. The
// box is the client's error box, shown on the screen: caption and icon.
TEST(KnowledgeBaseTest, WithoutABrowserTheClientSaysSoInABoxAndTheLog)
{
  TEST::CGuiHome tHome;
  const std::string strOldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("BROWSER", "/nonexistent/web-browser", 1);
  ::setenv("PATH", (tHome.GetPath() + "/empty-bin").c_str(), 1);
  const std::string strLine =
    std::string("Could not open the web page ") + KOLVEX_TEST_KB_ADDRESS + ": no web browser was found.";
  std::vector<std::pair<wxLogLevel, std::string>> aRecords;
  TEST::CLogRecorder* pLog = nullptr;
  int nRows = -1;
  std::string strTitle = "<not shown>";
  std::string strMessage;
  bool bIcon = false;
  TEST::RunInFullClient(
    [&] {
      CFrame& tFrame = TEST::MainFrame();
      TEST::CProbe::Record().nMessageBoxAnswer = -1;
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Screenshot("knowledge-base-error"),
                      [&](wxDialog& tDialog) {
                        strTitle = tDialog.GetTitle().utf8_string();
                        // The box wraps the text; the words stay.
                        if (auto* pText = wxDynamicCast(tDialog.FindWindow("stcMessage"), wxStaticText))
                          strMessage = pText->GetLabelText().utf8_string();
                        std::replace(strMessage.begin(), strMessage.end(), '\n', ' ');
                        auto* pImage = wxDynamicCast(tDialog.FindWindow("bmpImage"), wxStaticBitmap);
                        bIcon = pImage != nullptr && pImage->IsShownOnScreen() && pImage->GetBitmap().IsOk();
                      },
                      CModalDriver::Press("btnOK")});
      wxCommandEvent tEvent(wxEVT_MENU, ID_KNOWLEDGE_BASE);
      tFrame.GetEventHandler()->ProcessEvent(tEvent);
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      nRows = 0;
      CListLog* pList = tFrame.GetListLog();
      for (int i = 0; i < pList->GetItemCount(); ++i)
        nRows += pList->GetItemText(i).utf8_string().find(strLine) != std::string::npos ? 1 : 0;
      aRecords = pLog->GetRecords();
      delete pLog;
      pLog = nullptr;
    },
    [&] { pLog = new TEST::CLogRecorder; });
  ::setenv("PATH", strOldPath.c_str(), 1);
  ::unsetenv("BROWSER");
  EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{strLine});
  EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_ERROR});
  EXPECT_EQ(strTitle, "Kolvex");
  EXPECT_EQ(strMessage, strLine);
  EXPECT_TRUE(bIcon) << "the error icon";
  EXPECT_EQ(nRows, 1);
  for (const auto& tRecord : aRecords)
    EXPECT_GT(tRecord.first, wxLOG_Warning) << "logged: " << tRecord.second;
}

// ---- Options ----------------------------------------------------------------------

// The folder of the options file is made here, as the client makes it: the
// hosted client of the kit tests started under another test's HOME, so
// nothing else made it in this one.
void WriteColours(const char* pszColour)
{
  VRO::COptionsConfig::GetDataDir();
  std::ofstream tOut(VRO::COptionsConfig::GetOptionsPath().utf8_string(), std::ios::app);
  tOut << "\n[Colours]\n";
  for (const char* pszKey : {"BeingChanged", "BeingChangedByOthers", "LockedByOthers", "Conflict", "OutOfDate"})
    tOut << pszKey << "=" << pszColour << "\n";
}

std::vector<std::string> ChangeColours()
{
  CFrame& tFrame = *wxGetApp().GetFrame();
  std::vector<std::string> aColours;
  aColours.push_back(tFrame.GetConflictColour().GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
  for (const wxColour* pColour : {&tFrame.GetBeingChangedColour(), &tFrame.GetBeingChangedByOthersColour(),
                                  &tFrame.GetLockedByOthersColour(), &tFrame.GetOutOfDateColour()})
    aColours.push_back(pColour->GetAsString(wxC2S_HTML_SYNTAX).utf8_string());
  return aColours;
}

TEST_F(HelpTest, OptionsOpenOnTheVisibleFrameAndConfirmingReloadsTheColours)
{
  const std::vector<std::string> aBefore = ChangeColours();
  ASSERT_NE(aBefore[0], "#123456");
  WriteColours("#123456");

  // The fixture's main frame is hidden, so the visible frame is another
  // window than the one the command reaches.
  wxFrame* pVisible = new wxFrame(nullptr, wxID_ANY, "Visible");
  pVisible->Show();
  ASSERT_EQ(wxGetApp().GetVisibleFrame(), pVisible);
  wxWindow* pParentSeen = nullptr;
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       pParentSeen = tDialog.GetParent();
                       EXPECT_NE(dynamic_cast<COptionsPropSheet*>(&tDialog), nullptr);
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  Command(ID_OPTIONS);
  EXPECT_EQ(pParentSeen, pVisible);
  EXPECT_EQ(ChangeColours(), aBefore) << "a cancelled sheet reloads nothing";

  m_pDriver->Script({CModalDriver::PressId(wxID_OK)});
  Command(ID_OPTIONS);
  EXPECT_EQ(m_pDriver->GetEntered().size(), 2u);
  EXPECT_EQ(ChangeColours(), std::vector<std::string>(5, "#123456"));
  pVisible->Destroy();
}

// ---- About ------------------------------------------------------------------------

const char RULE_MARK[] = "<hr>";

// The words of a page in their order, with RULE_MARK where a horizontal rule
// lies. The toolkit's text of a page leaves rules out, and the cell it makes
// for one has no public class, so the cell's own type names it.
void ReadCells(const wxHtmlCell* pCell, std::string& strOut)
{
  for (; pCell != nullptr; pCell = pCell->GetNext())
  {
    if (std::string(typeid(*pCell).name()).find("wxHtmlLineCell") != std::string::npos)
      strOut += std::string(" ") + RULE_MARK;
    const std::string strWord = pCell->ConvertToText(nullptr).utf8_string();
    if (!strWord.empty())
      strOut += " " + strWord;
    ReadCells(pCell->GetFirstChild(), strOut);
  }
}

TEST_F(HelpTest, AboutShowsThePageThenVersionAndNoticeAndCloseCancels)
{
  CAboutDlg tDlg(&Frame());
  ASSERT_TRUE(tDlg.IsOk());
  EXPECT_EQ(tDlg.GetParent(), &Frame());
  EXPECT_EQ(tDlg.GetSize().x, 300);
  EXPECT_GE(tDlg.GetSize().y, 300);
  wxHtmlWindow* pHtml = tDlg.GetHtmlWindow();
  ASSERT_NE(pHtml, nullptr);
  EXPECT_TRUE(pHtml->HasFlag(wxHW_SCROLLBAR_AUTO));
  EXPECT_EQ(tDlg.FindWindow("htmlInfo"), pHtml) << "the pane takes the placeholder's place";
  EXPECT_TRUE(pHtml->GetOpenedPage().EndsWith("about_header.htm")) << pHtml->GetOpenedPage().utf8_string();
  EXPECT_EQ(pHtml->GetOpenedPageTitle(), "About Kolvex") << "read as HTML, not as text";

  const std::string strText = pHtml->ToText().utf8_string();
  const size_t nHeader = strText.find("The desktop client for Kolvex");
  const size_t nVersion = strText.find(std::string("Version ") + KOLVEX_TEST_VERSION);
  const size_t nNotice = strText.find(wxString(CAboutDlg::NOTICE_LINE).utf8_string());
  ASSERT_NE(nHeader, std::string::npos) << strText;
  ASSERT_NE(nVersion, std::string::npos) << strText;
  ASSERT_NE(nNotice, std::string::npos) << strText;
  EXPECT_LT(nHeader, nVersion);
  EXPECT_LT(nVersion, nNotice);
  // The rule lies between the page and the version line.
  std::string strCells;
  ReadCells(pHtml->GetInternalRepresentation(), strCells);
  const size_t nRule = strCells.find(RULE_MARK);
  ASSERT_NE(nRule, std::string::npos) << strCells;
  EXPECT_EQ(strCells.find(RULE_MARK, nRule + 1), std::string::npos) << "one rule: " << strCells;
  EXPECT_LT(strCells.find("desktop"), nRule) << strCells;
  EXPECT_GT(strCells.find("Version"), nRule) << strCells;

  // On the screen the page's last line lies inside the pane: the pane is
  // as high as the page laid out at the pane's width, so nothing scrolls.
  int nPaneHeight = 0;
  int nPageHeight = -1;
  m_pDriver->Script({CModalDriver::Screenshot("about"),
                     [&](wxDialog&) {
                       nPaneHeight = pHtml->GetClientSize().y;
                       nPageHeight = pHtml->GetInternalRepresentation()->GetHeight();
                     },
                     CModalDriver::Press("btnClose")});
  EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
  EXPECT_GE(nPaneHeight, nPageHeight) << "the notice line is cut off";
  EXPECT_FALSE(pHtml->HasScrollbar(wxVERTICAL));
}

TEST_F(HelpTest, AboutCommandRunsTheBoxOnTheMainFrame)
{
  bool bAbout = false;
  wxWindow* pParent = nullptr;
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       bAbout = dynamic_cast<CAboutDlg*>(&tDialog) != nullptr;
                       pParent = tDialog.GetParent();
                     },
                     CModalDriver::Press("btnClose")});
  Command(wxID_ABOUT);
  EXPECT_EQ(m_pDriver->GetEntered().size(), 1u);
  EXPECT_TRUE(bAbout);
  EXPECT_EQ(pParent, &Frame());
}

TEST_F(HelpTest, AboutWithoutItsResourceShowsNothing)
{
  TEST::CArchiveWithout tArchive(HomePath(), {"About.xrc"});
  ASSERT_TRUE(tArchive.IsReady());
  const size_t nWindows = wxTopLevelWindows.GetCount();
  Command(wxID_ABOUT);
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
  EXPECT_EQ(wxTopLevelWindows.GetCount(), nWindows);
  EXPECT_NE(wxGetApp().GetFrame(), nullptr) << "the client goes on";
}

} // namespace
} // namespace KOLVEX
namespace KOLVEX {
namespace {

// The help window enlarged and made small again on each of its navigation
// pages (contents, index, search), as a user drags its border: GTK says
// nothing, since the divider leaves the pages the width their controls
// need and the window keeps the room of the pages.
TEST_F(HelpTest, TheHelpWindowResizedOnEachPageKeepsItsControlsTheirRoom)
{
  CHelpDir tDir(KOLVEX_TEST_HELP_DIR);
  Command(ID_USER_GUIDE);
  wxHtmlHelpController* pHelp = Frame().GetHelpController();
  ASSERT_NE(pHelp, nullptr);
  wxFrame* pFrame = pHelp->GetFrame();
  ASSERT_NE(pFrame, nullptr);
  wxNotebook* pPages = nullptr;
  wxSplitterWindow* pSplitter = nullptr;
  std::function<void(wxWindow*)> fnFind = [&](wxWindow* pWindow) {
    pPages = pPages != nullptr ? pPages : dynamic_cast<wxNotebook*>(pWindow);
    pSplitter = pSplitter != nullptr ? pSplitter : dynamic_cast<wxSplitterWindow*>(pWindow);
    for (wxWindow* pChild : pWindow->GetChildren())
      fnFind(pChild);
  };
  fnFind(pFrame);
  ASSERT_NE(pPages, nullptr);
  ASSERT_NE(pSplitter, nullptr);
  ASSERT_EQ(pPages->GetPageCount(), 3u);
  TEST::WaitFor([] { return false; }, std::chrono::milliseconds(300));
  for (size_t nPage = 0; nPage < pPages->GetPageCount(); ++nPage)
  {
    pPages->SetSelection(nPage);
    for (const wxSize& tSize : {wxSize(1200, 900), wxSize(300, 200), wxSize(1250, 950), wxSize(700, 450)})
    {
      TEST::CStderrCapture tCapture;
      pFrame->SetSize(tSize);
      TEST::WaitFor([] { return false; }, std::chrono::milliseconds(300));
      const std::vector<std::string> aMessages = tCapture.GtkMessages();
      EXPECT_TRUE(aMessages.empty()) << "page " << nPage << " at " << tSize.x << "x" << tSize.y << ": "
                                     << aMessages.front();
      EXPECT_GE(pSplitter->GetWindow1()->GetSize().x, pPages->GetPage(nPage)->GetBestSize().x)
        << "page " << nPage << " at " << tSize.x << "x" << tSize.y;
    }
  }
}

} // namespace
} // namespace KOLVEX
