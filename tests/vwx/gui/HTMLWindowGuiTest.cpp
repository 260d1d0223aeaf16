// The base of the home pages: templates read from the resource archive with
// their lines joined, the check that the page's server is up before a link
// needs it (against the local server as alice), and the cursor over links.

#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "PerspectiveFixture.h"
#include "ReposChain.h"
#include "ResourceArchive.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXHTMLWindow.h"
#include "VWXReposNode.h"
#include "VWXServerNodeFactory.h"

#include <wx/html/htmlcell.h>
#include <wx/msgdlg.h>

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::CPanelPerspective;
using TEST::CReposChain;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

// Both wordings are compared whole with the recorded message. NO_SERVER is expected when no server
// can be reached through the page's repository, THE_SERVER when there is a server but it is
// offline.
const char NO_SERVER[] = "You must connect to the server to perform this operation.";
const char THE_SERVER[] = "You must connect to '127.0.0.1' to perform this operation.";

// A page of the test's own: the repository it works with is the test's to
// set, its links are only counted.
class CTestPage : public CHTMLWindow
{
public:
  explicit CTestPage(CPanelPerspective& tPerspective)
    : CHTMLWindow(tPerspective.GetContainerPanel(), CPerspectivePtr(&tPerspective))
  {
  }
  void OnLinkClicked(const wxHtmlLinkInfo&) override { ++nClicks; }
  // One word inside a link and one outside it, so that FirstWord finds a cell of either kind.
  void Populate() override { SetPage(L"<p><a href=\"go\">link</a> plain</p>"); }
  void Refresh(CNodePtr, bool) override {}
  CReposNodePtr GetReposNode() override { return repository; }

  // Empty until a test sets it, and GetReposNode hands it out as it stands, so a fresh page is one
  // without a repository.
  CReposNodePtr repository;
  int nClicks = 0;
};

// A page that goes with the perspective's frame at the end of the test.
CTestPage& MakePage(CPanelPerspective& tPerspective)
{
  // wxWidgets deletes child windows with their parent, so the page has to come from the heap and
  // is not deleted here. The returned reference is good only as long as tPerspective's windows
  // are.
  CTestPage* pPage = new CTestPage(tPerspective);
  // wxHtmlWindow lays its cells out to the window's width, so the size is set before any content.
  pPage->SetSize(400, 200);
  return *pPage;
}

// ---- Templates -------------------------------------------------------------------------------

struct TTemplateCase
{
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* pszName;
  const char* pszContent;
  const char* pszText;
};

class Templates : public ::testing::TestWithParam<TTemplateCase>
{
};

TEST_P(Templates, ComeBackAsOneLine)
{
  const TTemplateCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    // Made before the page reads and kept until the lambda ends, so that html/test.htm holds this
    // case's bytes.
    TEST::CArchiveWithout tArchive(tHome.GetPath(), {}, {{"html/test.htm", tCase.pszContent}});
    ASSERT_TRUE(tArchive.IsReady());
    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    // Compared as UTF-8 bytes: lines are joined with nothing between them, a leading byte order
    // mark is gone and an accented letter keeps its two bytes.
    EXPECT_EQ(tPage.GetTextFromFile(L"html/test.htm").utf8_string(), tCase.pszText);
  });
}

// A hex escape runs on for as long as hex digits follow. Those below end at a backslash or at '<';
// a digit or a letter from a to f straight after one would be taken into it.
INSTANTIATE_TEST_SUITE_P(
  Cases, Templates,
  ::testing::Values(TTemplateCase{"TwoLines", "<p>a</p>\n<p>b</p>\n", "<p>a</p><p>b</p>"},
                    TTemplateCase{"CarriageReturnsNoLastLineEnd", "<p>a</p>\r\n<p>b</p>", "<p>a</p><p>b</p>"},
                    // Joined, preformatted text loses its line breaks too.
                    TTemplateCase{"Preformatted", "<pre>x\ny</pre>\n", "<pre>xy</pre>"},
                    TTemplateCase{"ByteOrderMarkAndUTF8", "\xEF\xBB\xBF<p>caf\xC3\xA9</p>\n", "<p>caf\xC3\xA9</p>"},
                    TTemplateCase{"Empty", "", ""}),
  [](const ::testing::TestParamInfo<TTemplateCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(HTMLWindowGuiTest, ANameTheArchiveLacksGivesNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    // The control for the checks below: since a shipped page can be read, an empty text means the
    // name was not found, not that the archive could not be opened.
    const VCM::CString strShipped = tPage.GetTextFromFile(L"html/welcome.html");
    EXPECT_NE(strShipped.Find(L"<p>No repository is selected.</p>"), wxNOT_FOUND) << strShipped;
    EXPECT_EQ(strShipped.Find(L"\n"), wxNOT_FOUND) << "the shipped page as one line";
    EXPECT_EQ(tPage.GetTextFromFile(L"html/missing.htm"), L"");
    EXPECT_EQ(tPage.GetTextFromFile(nullptr), L"");
    // Entries by their names inside the archive only, never a file of
    // that name on the disk.
    EXPECT_EQ(tPage.GetTextFromFile(L"/etc/hostname"), L"");
  });
}

// ---- The window ------------------------------------------------------------------------------

TEST(HTMLWindowGuiTest, AHomePageOfItsPerspectiveNamedHtmlWindow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    EXPECT_EQ(tPage.GetWndType(), IWndDetail::WND_TYPE_HOME_PAGE);
    EXPECT_FALSE(tPage.GetWndFlag());
    EXPECT_EQ(tPage.GetName(), "htmlWindow");
    EXPECT_EQ(tPage.GetParent(), tPerspective.GetContainerPanel());
    EXPECT_EQ(tPage.GetWxWnd(), &tPage);
    // MakePage does not register the page, so finding it here shows that its construction did. The
    // cast gives the pointer to the IWndDetail part, the type the search is made with.
    EXPECT_TRUE(tPerspective.GetWindows().Find(static_cast<IWndDetail*>(&tPage)));
    ASSERT_TRUE(tPage.GetLinkCursor().IsOk());
    EXPECT_EQ(gdk_cursor_get_cursor_type(tPage.GetLinkCursor().GetCursor()), GDK_HAND2);
  });
}

// Searches depth first, from pCell through its later siblings. Only a cell without children can
// match, when its text is not blank and it has a link exactly if bLink is set. On CTestPage's
// content true gives "link" and false gives "plain". A null start gives null.
const wxHtmlCell* FirstWord(const wxHtmlCell* pCell, bool bLink)
{
  for (; pCell != nullptr; pCell = pCell->GetNext())
  {
    if (pCell->GetFirstChild() != nullptr)
    {
      // A container without a match does not end the search; the loop goes on to its next sibling.
      if (const wxHtmlCell* pFound = FirstWord(pCell->GetFirstChild(), bLink))
        return pFound;
    }
    else if (!pCell->ConvertToText(nullptr).Trim().empty() && (pCell->GetLink() != nullptr) == bLink)
      return pCell;
  }
  return nullptr;
}

TEST(HTMLWindowGuiTest, TheHandOverALinkTheDefaultOverText)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    // Fills the page through Populate. Before that there are no cells of this content for
    // FirstWord to find.
    tPage.PopulateIfNecessary(true);
    wxHtmlCell* pLink = const_cast<wxHtmlCell*>(FirstWord(tPage.GetInternalRepresentation(), true));
    wxHtmlCell* pText = const_cast<wxHtmlCell*>(FirstWord(tPage.GetInternalRepresentation(), false));
    ASSERT_NE(pLink, nullptr);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->ConvertToText(nullptr), "plain");

    tPage.OnCellMouseHover(pLink, 2, 2);
    EXPECT_TRUE(tPage.GetCursor().IsSameAs(tPage.GetLinkCursor()));
    tPage.OnCellMouseHover(pText, 2, 2);
    EXPECT_FALSE(tPage.GetCursor().IsOk()) << "from the link to text: the default cursor again";
    // Back over the link first, or the check after the null cell would pass on the cursor the text
    // had already reset.
    tPage.OnCellMouseHover(pLink, 2, 2);
    tPage.OnCellMouseHover(nullptr, 0, 0);
    EXPECT_FALSE(tPage.GetCursor().IsOk()) << "no cell at all";
  });
}

// ---- EnsureConnected -------------------------------------------------------------------------

// The box EnsureConnected shows, as the user sees it.
struct TBox
{
  // Tells no box at all (0) from a box whose texts are empty.
  int nShown = 0;
  std::string strMessage;
  std::string strCaption;
  long nStyle = 0;
};

// Runs EnsureConnected with every box answered OK and recorded.
bool EnsureConnected(CTestPage& tPage, TBox& tBox)
{
  // The recording step works on a real wxMessageDialog. The driver has to be set up before the
  // page is asked, because the box is answered while EnsureConnected is still running; tBox is
  // complete once it returns.
  TEST::CProbe::Record().nMessageBoxAnswer = -1;
  CModalDriver tDriver;
  tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
    wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&tDialog);
    // ASSERT_NE needs a function returning void, which this lambda is and the one around it is
    // not. After a failure nShown stays 0, so the caller's count fails too.
    ASSERT_NE(pBox, nullptr);
    ++tBox.nShown;
    tBox.strMessage = pBox->GetMessage().utf8_string();
    tBox.strCaption = pBox->GetTitle().utf8_string();
    // The stay-on-top bit is masked out so that callers can compare the style with the button and
    // icon flags alone.
    tBox.nStyle = pBox->GetMessageDialogStyle() & ~static_cast<long>(wxSTAY_ON_TOP);
  });
  return tPage.EnsureConnected();
}

TEST(HTMLWindowGuiTest, WithoutAServerToNameTheServerlessWording)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    TBox tBox;
    EXPECT_FALSE(EnsureConnected(tPage, tBox)) << "no repository";
    EXPECT_EQ(tBox.nShown, 1);
    EXPECT_EQ(tBox.strMessage, NO_SERVER);
    EXPECT_EQ(tBox.nStyle, wxOK | wxICON_EXCLAMATION);
    // A deleted repository has no factory; a factory may have lost its
    // repository; a server may have no connection node.
    for (TEST::TChain nChain : {TEST::NO_FACTORY, TEST::NO_REPOS_VIEW, TEST::NO_PROXY})
    {
      CReposChain tChain(nChain, 0);
      // With the proxy marked as connected, the expected refusal comes from the missing link in
      // the chain and not from the connection's state.
      tChain.Proxy().bConnected = true;
      tPage.repository = tChain.Node();
      TBox tChainBox;
      EXPECT_FALSE(EnsureConnected(tPage, tChainBox)) << nChain;
      EXPECT_EQ(tChainBox.nShown, 1) << nChain;
      EXPECT_EQ(tChainBox.strMessage, NO_SERVER) << nChain;
      // The page outlives tChain, which is destroyed at the end of this pass, so the page and the
      // main frame are given an empty repository first.
      tPage.repository = CReposNodePtr();
      MainFrame().SetReposContext(CReposNodePtr(), false);
    }
  });
}

// The logins the server has let in so far.
int Logins(const CLocalServer& tServer)
{
  // Counts the matches that stand in a line starting with "send "; the same text in a line of
  // another kind is passed over. The space after 14 keeps a code such as 140 from matching. In the
  // log's first line no line break is found before the match, and the comparison starts at 0.
  const std::string strLog = tServer.Log();
  int nLogins = 0;
  for (size_t nAt = strLog.find("handle=0 code=14 "); nAt != std::string::npos;
       nAt = strLog.find("handle=0 code=14 ", nAt + 1))
  {
    const size_t nLine = strLog.rfind('\n', nAt);
    if (strLog.compare(nLine == std::string::npos ? 0 : nLine + 1, 5, "send ") == 0)
      ++nLogins;
  }
  return nLogins;
}

struct TServerCase
{
  const char* pszName;
  bool bAutoConnect;
  bool bOnline;
  // Expected both as EnsureConnected's answer and as the proxy's state afterwards.
  bool bResult;
  // Logins on top of those counted just before the call, not the total.
  int nNewLogins;
  // Null when no box may appear.
  const char* pszBox;
};

class EnsureConnectedToTheServer : public ::testing::TestWithParam<TServerCase>
{
};

// A first run of the client connects once, as alice, and leaves the
// repository in the local records; the second starts offline, as a client
// started anew does, with the page on that repository.
TEST_P(EnsureConnectedToTheServer, ConnectsOrTells)
{
  const TServerCase& tCase = GetParam();
  TEST::CGuiHome tHome;
  // Declared outside both client runs, so the second meets the same port and a log that still
  // holds the first run's login.
  CLocalServer tServer({}, "alice");
  ASSERT_NE(tServer.Port(), 0);
  uint32_t nServerID = 0;
  RunInFullClient([&] {
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    // Set before Add so that the stored record carries it; the second run reads the record back by
    // its ID.
    info.SetAutoConnect(tCase.bAutoConnect);
    ASSERT_TRUE(info.Add());
    nServerID = info.GetConnectionID();
    VRM::CConnectionProxy* pProxy = wxGetApp().GetServerNodeFactory().GetConnectionNode(info)->GetConnection();
    ASSERT_TRUE(pProxy->Connect());
    pProxy->GoOffline();
  });
  // The log may lag behind the client, so the first login is awaited before the second run counts.
  // This also stops the test if the first run failed early, since an ASSERT there leaves only its
  // lambda.
  ASSERT_TRUE(TEST::IdleUntil([&] { return Logins(tServer) == 1; })) << tServer.Log();

  RunInFullClient([&] {
    VRM::CServerInfo info;
    ASSERT_TRUE(info.GetByID(nServerID));
    CConnectionNode* pServer = static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
    VRM::CConnectionProxy* pProxy = pServer->GetConnection();
    ASSERT_FALSE(pProxy->IsConnected());
    if (tCase.bOnline)
    {
      ASSERT_TRUE(pProxy->Connect());
      // Two: the first run's login and this one. Read too early, the count below would miss this
      // login and later take it for a new one.
      ASSERT_TRUE(TEST::IdleUntil([&] { return Logins(tServer) == 2; })) << tServer.Log();
    }
    VRO::CReposViewProxy* pView = nullptr;
    ASSERT_TRUE(pProxy->GetReposByName(L"demo", pView)) << "from the local records";
    CReposNodePtr repos = pServer->GetConnectionFactory()->GetReposNode(pView);
    ASSERT_NE(repos.operator->(), nullptr);
    // The baseline is 1 for the offline cases and 2 for the online one.
    const int nLogins = Logins(tServer);

    CPanelPerspective tPerspective;
    CTestPage& tPage = MakePage(tPerspective);
    tPage.repository = repos;
    TBox tBox;
    EXPECT_EQ(EnsureConnected(tPage, tBox), tCase.bResult);
    EXPECT_EQ(pProxy->IsConnected(), tCase.bResult);
    if (tCase.pszBox == nullptr)
    {
      EXPECT_EQ(tBox.nShown, 0);
    }
    else
    {
      EXPECT_EQ(tBox.nShown, 1);
      EXPECT_EQ(tBox.strMessage, tCase.pszBox);
      EXPECT_EQ(tBox.strCaption, "");
      EXPECT_EQ(tBox.nStyle, wxOK | wxICON_EXCLAMATION);
    }
    if (tCase.nNewLogins > 0)
    {
      // Waits for a login still on its way to the log. The exact comparison after it also fails on
      // one too many, and is the only check when none is expected.
      EXPECT_TRUE(TEST::IdleUntil([&] { return Logins(tServer) == nLogins + tCase.nNewLogins; })) << tServer.Log();
    }
    EXPECT_EQ(Logins(tServer), nLogins + tCase.nNewLogins) << tServer.Log();
    pProxy->GoOffline();
  });
}

// With auto-connect the logins go from 1 to 2 and no box appears; without it they stay at 1 and
// the box names the server. Already online, they stay at 2 although auto-connect is off.
INSTANTIATE_TEST_SUITE_P(
  Cases, EnsureConnectedToTheServer,
  ::testing::Values(TServerCase{"OfflineWithoutAutoConnect", false, false, false, 0, THE_SERVER},
                    TServerCase{"OfflineWithAutoConnect", true, false, true, 1, nullptr},
                    TServerCase{"Online", false, true, true, 0, nullptr}),
  [](const ::testing::TestParamInfo<TServerCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
