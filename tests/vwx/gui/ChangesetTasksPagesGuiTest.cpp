// The "Tasks" pages of a changeset window in the full client against the
// local server: the tasks the server links to demo_dev's submitted
// changeset "a.txt, revision 5" (rows the test writes into the server's
// store, as a submit from a workspace working on a task writes them),
// opened from the stream's history row; and the user's own tasks as the
// check list of a local changeset opened from the workspace perspective.

#include "ChangesetDlgFixture.h"
#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ToolbarClick.h"
#include "StderrCapture.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWMyTasksEnum.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgLinkedTasksPg.h"
#include "VWXChangesetDlgMyTasksPg.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetNode.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXPerspectivesTB.h"
#include "VWXProjectsPsp.h"
#include "VWXReposNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyTaskNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/bookctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// Issue tracking (0x2), project items (0x100000) and task users
// (0x4000000).
const unsigned int ISSUES = 0x2;
const unsigned int PROJECTS = 0x100000;
const unsigned int TASKS = 0x4000000;

std::string Flags(unsigned int nFlags)
{
  return "demo:" + std::to_string(nFlags);
}

std::vector<std::string> PageTexts(wxBookCtrlBase& tBook)
{
  std::vector<std::string> aTexts;
  for (size_t i = 0; i < tBook.GetPageCount(); ++i)
    aTexts.push_back(tBook.GetPageText(i).utf8_string());
  return aTexts;
}

// Each row's text of the column, "[x] " before a ticked one and "[ ] "
// before another when the list shows boxes.
std::vector<std::string> Rows(CListView& tList, int nColumn = 0)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < tList.GetItemCount(); ++i)
  {
    std::string strRow = tList.GetItemText(i, nColumn).utf8_string();
    if (tList.m_bCheckBoxes)
      strRow = (tList.GetItemNode(i)->IsChecked() ? "[x] " : "[ ] ") + strRow;
    aRows.push_back(strRow);
  }
  return aRows;
}

// The page brought to the front, as the user's click on its tab, over the
// notebook's page area: the boxes are ticked on a list the user sees. The
// test's window gives the notebook no size event after its pages came,
// and a page left at its first size of a few pixels makes the toolkit
// complain about its scroll bars once the list is drawn again.
void ShowPage(wxBookCtrlBase& tBook, wxWindow* pPage)
{
  const int nPage = tBook.FindPage(pPage);
  ASSERT_NE(nPage, wxNOT_FOUND);
  tBook.SetSelection(static_cast<size_t>(nPage));
  ASSERT_TRUE(IdleUntil([&] { return pPage->IsShownOnScreen(); }));
  if (pPage->GetSize().GetHeight() < tBook.GetClientSize().GetHeight() / 2)
    pPage->SetSize(tBook.GetClientSize());
  ASSERT_TRUE(IdleUntil([&] { return pPage->GetSize().GetHeight() > 40; }));
}

// A's workspace perspective once a.txt is checked out into A's default
// changeset; null when either failed.
CWsPsp* OpenWithAnEdit(TTwoUsers& t)
{
  CWsPsp* pPsp = OpenWsPsp(t);
  return pPsp != nullptr && Edit(*t.wsA.GetObject(), L"a.txt") ? pPsp : nullptr;
}

// A's task table of the repository, as the check list reads it.
std::unique_ptr<VRW::CMyTasksEnum> TaskTable(TTwoUsers& t)
{
  VRO::CReposViewProxy* pView = t.pFactoryA->GetReposFactory()->GetReposView();
  EXPECT_NE(pView, nullptr);
  return pView != nullptr
           ? std::make_unique<VRW::CMyTasksEnum>(t.pFactoryA->GetConnection()->GetConnectionID(), pView->GetReposID())
           : nullptr;
}

// A press on the row's box, as the user's click.
void ClickBox(CListView& tList, long nRow)
{
  wxRect tRect;
  ASSERT_TRUE(tList.GetItemRect(nRow, tRect));
  wxMouseEvent event(wxEVT_LEFT_DOWN);
  // The box is the right half of an image twice as wide as a node
  // picture, 16 pixels at the default size.
  event.SetPosition(wxPoint(24, tRect.y + tRect.height / 2));
  event.SetEventObject(&tList);
  tList.GetEventHandler()->ProcessEvent(event);
}

// The changeset's window as its row in demo_dev's history opens it in the
// Projects perspective, which a repository of project items shows in place
// of the Streams one; null when it did not open.
CChangesetDlg* OpenInProjectsPsp(TDemoRepos& t, const VRO::TChange& change)
{
  MainFrame().SetReposContext(CReposNodePtr(t.pRepos), false);
  if (!WaitFor([] { return MainFrame().IsShownOnScreen(); }) ||
      !ClickTool(MainFrame().GetPerspectivesTB(), FrameDefs::ID_PSP_PROJECTS))
    return nullptr;
  CProjectsPsp* pPsp = nullptr;
  WaitFor([&] {
    pPsp = dynamic_cast<CProjectsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    return pPsp != nullptr;
  });
  CStreamNode* pStream = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(change.nStreamID)));
  if (pPsp == nullptr || pStream == nullptr)
    return nullptr;
  CChangesetNodePtr row = pStream->GetStreamFactory()->GetChangesetNode(change);
  if (static_cast<CChangesetNode*>(row) == nullptr || !row->OnListActivateItem(CPerspectivePtr(pPsp)))
    return nullptr;
  return ShownChangesetDlg(*pPsp->GetNotebook());
}

struct TLinkedCase
{
  const char* pszName;
  unsigned int nFlags;
  // The server's version profile; empty for the newest.
  std::string strProfile;
  std::vector<const char*> aLinked;
  // The page's rows; empty for no page.
  std::vector<std::string> aRows;
};

void PrintTo(const TLinkedCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

class LinkedTasks : public ::testing::TestWithParam<TLinkedCase>
{
};

} // namespace

// The page shows the tasks the server links to the changeset, and only
// for a server that links them, in a repository of task users, when
// there is one at least.
TEST_P(LinkedTasks, TheSubmittedChangesetShowsTheTasksTheServerLinksToIt)
{
  const TLinkedCase& tCase = GetParam();
  std::vector<std::string> aArgs{"--repository",   Flags(tCase.nFlags), "--project-item", "demo:3:Parser",
                                 "--project-item", "demo:3:Lexer",      "--project-item", "demo:3:Unlinked"};
  if (!tCase.strProfile.empty())
  {
    aArgs.push_back("--profile");
    aArgs.push_back(tCase.strProfile);
  }
  RunOnDemoRepos(aArgs, [&](TDemoRepos& t) {
    CStderrCapture tErrors;
    const VRO::TChange five = SubmittedChangeset(t, StreamNamed(t, L"demo_dev").nID, L"a.txt, revision 5");
    ASSERT_NE(five.nID, 0u);
    for (const char* pszTask : tCase.aLinked)
      t.tServer.Exec("INSERT INTO changeset_task (changeset_id, task_id) SELECT " + std::to_string(five.nID) +
                     ", id FROM stream_data WHERE name = '" + pszTask + "'");

    CChangesetDlg* pDlg = OpenInProjectsPsp(t, five);
    ASSERT_NE(pDlg, nullptr);
    const std::vector<std::string> aPages = PageTexts(*pDlg->GetTopPane()->GetNotebook());
    CChangesetDlgLinkedTasksPg* pPage = pDlg->GetTopPane()->GetLinkedTasksPg();
    EXPECT_EQ(pDlg->GetTopPane()->GetMyTasksPg(), nullptr) << "a submitted changeset has no check list";
    if (tCase.aRows.empty())
    {
      EXPECT_EQ(pPage, nullptr);
      EXPECT_EQ(std::count(aPages.begin(), aPages.end(), "Tasks"), 0) << ::testing::PrintToString(aPages);
    }
    else
    {
      ASSERT_NE(pPage, nullptr);
      EXPECT_EQ(std::count(aPages.begin(), aPages.end(), "Tasks"), 1) << ::testing::PrintToString(aPages);
      // A project item's row: its number, then its name.
      EXPECT_EQ(Rows(*pPage->GetListView(), 1), tCase.aRows);
    }
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

INSTANTIATE_TEST_SUITE_P(
  ChangesetTasksPagesGuiTest, LinkedTasks,
  ::testing::Values(
    TLinkedCase{"two linked", ISSUES | PROJECTS | TASKS, "", {"Lexer", "Parser"}, {"Parser", "Lexer"}},
    TLinkedCase{"at 2009/2", ISSUES | PROJECTS | TASKS, "2009/2", {"Lexer"}, {"Lexer"}},
    TLinkedCase{"none linked", ISSUES | PROJECTS | TASKS, "", {}, {}},
    TLinkedCase{"below 2009/2", ISSUES | PROJECTS | TASKS, "2009/1", {"Parser", "Lexer"}, {}},
    TLinkedCase{"no task users", ISSUES | PROJECTS, "", {"Parser", "Lexer"}, {}}),
  [](const ::testing::TestParamInfo<TLinkedCase>& tInfo) {
    std::string strName = tInfo.param.pszName;
    for (char& c : strName)
      if (c == ' ' || c == '/')
        c = '_';
    return strName;
  });

// A local changeset's check list: the tasks it is worked on for first and
// ticked, then the user's others; a tick links the task to it in the
// client's task table, taking the task from the changeset it had, and
// taking the tick off unlinks it.
TEST(ChangesetTasksPagesGuiTest, TheLocalChangesetListsTheUsersTasksWithTheirTicks)
{
  RunWithTwoUsers({"--repository", Flags(0x80 | ISSUES | PROJECTS | TASKS)}, [](TTwoUsers& t) {
    CStderrCapture tErrors;
    CWsPsp* pPsp = OpenWithAnEdit(t);
    ASSERT_NE(pPsp, nullptr);
    const VRO::TChange change = LocalChange(t);
    const std::unique_ptr<VRW::CMyTasksEnum> pTasks = TaskTable(t);
    ASSERT_NE(pTasks, nullptr);
    VRW::CMyTasksEnum& tasks = *pTasks;
    const uint32_t nWorkspace = t.wsA.GetObject()->GetWorkspaceID();
    const auto fnTask = [&](uint32_t nItem, const wchar_t* pszName, uint32_t nMapping, uint32_t nChange) {
      VDB::TTaskRecord task;
      task.nStreamDataId = nItem;
      task.nStreamId = t.wsA.GetObject()->GetStreamID();
      task.strName = pszName;
      EXPECT_TRUE(tasks.UpdateTaskChangeID(task, nMapping, nChange));
    };
    fnTask(41, L"Other", nWorkspace, change.nID + 100);
    fnTask(42, L"Parser", nWorkspace, change.nID);
    fnTask(43, L"Idle", 0, 0);
    const auto fnLinks = [&] {
      std::vector<std::string> aLinks;
      const std::unique_ptr<VRW::CMyTasksEnum> pRead = TaskTable(t);
      pRead->SetDetails(0, nWorkspace, change.nID);
      VDB::TTaskRecord task;
      for (bool b = pRead->GetFirst(task); b; b = pRead->GetNext(task))
        aLinks.push_back(task.strName.utf8_string());
      return aLinks;
    };

    CChangesetDlg* pDlg = AmendDefault(t, *pPsp);
    ASSERT_NE(pDlg, nullptr);
    CChangesetDlg& tDlg = *pDlg;
    const std::vector<std::string> aPages = PageTexts(*tDlg.GetTopPane()->GetNotebook());
    EXPECT_EQ(std::count(aPages.begin(), aPages.end(), "Tasks"), 1) << ::testing::PrintToString(aPages);
    EXPECT_EQ(tDlg.GetTopPane()->GetLinkedTasksPg(), nullptr) << "the server holds no such changeset yet";
    CChangesetDlgMyTasksPg* pPage = tDlg.GetTopPane()->GetMyTasksPg();
    ASSERT_NE(pPage, nullptr);
    ShowPage(*tDlg.GetTopPane()->GetNotebook(), pPage);
    CListView& tList = *pPage->GetListView();
    ASSERT_TRUE(tList.m_bCheckBoxes);
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[x] Parser", "[ ] Other", "[ ] Idle"}));

    ClickBox(tList, 1);
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[x] Parser", "[x] Other", "[ ] Idle"}));
    EXPECT_EQ(fnLinks(), (std::vector<std::string>{"Other", "Parser"})) << "taken from the changeset it had";
    ClickBox(tList, 0);
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[ ] Parser", "[x] Other", "[ ] Idle"}));
    EXPECT_EQ(fnLinks(), (std::vector<std::string>{"Other"}));
    VDB::TTaskRecord parser;
    ASSERT_TRUE(tasks.GetByID(42, parser));
    EXPECT_EQ(std::make_pair(parser.nMappingId, parser.nChangeId), std::make_pair(0u, 0u)) << "linked to none";
    // The server's side of each tick runs after the click; it finds none
    // of these tasks and changes nothing here.
    IdleUntil([] { return false; }, 300);
    EXPECT_EQ(fnLinks(), (std::vector<std::string>{"Other"}));
    tDlg.PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// A tick also tells the server that the user works on the task, and
// taking it off that the work stopped, as the server's store shows.
// Offline only the link in the client's table moves.
TEST(ChangesetTasksPagesGuiTest, ATickStartsTheWorkOnTheServerAndTakingItOffStopsIt)
{
  RunWithTwoUsers({"--repository", Flags(0x80 | ISSUES | PROJECTS | TASKS), "--project-item", "demo:3:Parser",
                   "--project-item", "demo:3:Lexer"},
                  [](TTwoUsers& t) {
    CStderrCapture tErrors;
    CWsPsp* pPsp = OpenWithAnEdit(t);
    ASSERT_NE(pPsp, nullptr);
    const std::unique_ptr<VRW::CMyTasksEnum> pTasks = TaskTable(t);
    ASSERT_NE(pTasks, nullptr);
    VRW::CMyTasksEnum& tasks = *pTasks;
    const auto fnItemID = [&](const std::string& strName) {
      return static_cast<uint32_t>(
        std::stoul(t.a.tServer.Rows(("SELECT id FROM stream_data WHERE name = '" + strName + "'").c_str())));
    };
    for (const char* pszName : {"Parser", "Lexer"})
    {
      VDB::TTaskRecord task;
      task.nStreamDataId = fnItemID(pszName);
      task.nStreamId = t.wsA.GetObject()->GetStreamID();
      task.strName = wxString::FromUTF8(pszName);
      ASSERT_TRUE(tasks.UpdateTaskChangeID(task, 0, 0));
    }
    // Who works on each task, as the server's store holds it.
    const auto fnWorking = [&] {
      return t.a.tServer.Rows("SELECT d.name, IFNULL(u.name, '-') FROM stream_data d LEFT JOIN user u "
                              "ON u.id = d.working_user_id WHERE d.name IN ('Parser', 'Lexer') ORDER BY d.name");
    };
    ASSERT_EQ(fnWorking(), "Lexer|-;Parser|-");

    CChangesetDlg* pDlg = AmendDefault(t, *pPsp);
    ASSERT_NE(pDlg, nullptr);
    CChangesetDlgMyTasksPg* pPage = pDlg->GetTopPane()->GetMyTasksPg();
    ASSERT_NE(pPage, nullptr);
    ShowPage(*pDlg->GetTopPane()->GetNotebook(), pPage);
    CListView& tList = *pPage->GetListView();
    ASSERT_EQ(Rows(tList), (std::vector<std::string>{"[ ] Parser", "[ ] Lexer"}));

    // The server is told once the click has been handled.
    const auto fnClickAndWait = [&](long nRow, const std::string& strWorking) {
      ClickBox(tList, nRow);
      EXPECT_TRUE(IdleUntil([&] { return fnWorking() == strWorking; })) << fnWorking();
    };
    fnClickAndWait(0, "Lexer|-;Parser|ann");
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[x] Parser", "[ ] Lexer"}));
    fnClickAndWait(1, "Lexer|ann;Parser|ann");
    fnClickAndWait(0, "Lexer|ann;Parser|-");
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[ ] Parser", "[x] Lexer"}));

    t.a.pServer->GetConnection()->GoOffline();
    ClickBox(tList, 1);
    IdleUntil([] { return false; }, 300);
    EXPECT_EQ(Rows(tList), (std::vector<std::string>{"[ ] Parser", "[ ] Lexer"}));
    VDB::TTaskRecord lexer;
    ASSERT_TRUE(tasks.GetByID(fnItemID("Lexer"), lexer));
    EXPECT_EQ(std::make_pair(lexer.nMappingId, lexer.nChangeId), std::make_pair(0u, 0u)) << "unlinked offline";
    EXPECT_EQ(fnWorking(), "Lexer|ann;Parser|-") << "the server is not told offline";
    pDlg->PerspectiveClose();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Without the task users' bit, or in a repository without project items,
// a local changeset has no check list.
TEST(ChangesetTasksPagesGuiTest, ALocalChangesetHasNoTasksPageWithoutBothBits)
{
  for (const unsigned int nFlags : {0x80u | ISSUES | PROJECTS, 0x80u | ISSUES | TASKS})
  {
    SCOPED_TRACE(nFlags);
    RunWithTwoUsers({"--repository", Flags(nFlags)}, [](TTwoUsers& t) {
      CWsPsp* pPsp = OpenWithAnEdit(t);
      ASSERT_NE(pPsp, nullptr);
      CChangesetDlg* pDlg = AmendDefault(t, *pPsp);
      ASSERT_NE(pDlg, nullptr);
      CChangesetDlg& tDlg = *pDlg;
      EXPECT_EQ(tDlg.GetTopPane()->GetMyTasksPg(), nullptr);
      const std::vector<std::string> aPages = PageTexts(*tDlg.GetTopPane()->GetNotebook());
      EXPECT_EQ(std::count(aPages.begin(), aPages.end(), "Tasks"), 0) << ::testing::PrintToString(aPages);
      tDlg.PerspectiveClose();
    });
  }
}

} // namespace TEST
} // namespace KOLVEX
