// The main frame's connection status, brought up to date at idle whichever
// thread reported it, a server that drops its connection, and the frame
// closing: the settings it writes, a veto, the session's end, the handles
// it lets go and every server node deleted once.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "PerspectiveFixture.h"
#include "TestNode.h"
#include "VRMConnectionEvent.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXAdminPsp.h"
#include "VWXCommandWorker.h"
#include "VWXMultiProgressEvent.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXNavConnectionNode.h"
#include "VWXPspCtrler.h"
#include "VWXRootNode.h"
#include "VWXServerNodeFactory.h"
#include "VWXTreeView.h"

#include <wx/app.h>
#include <wx/dialog.h>

// gtest before the X headers: Xlib defines None, a name gtest declares.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CLocalServer;
using TEST::IdleUntil;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;
using namespace VWX;

CServerNodeFactory& Servers()
{
  return wxGetApp().GetServerNodeFactory();
}

// A registered server's node, offline.
CConnectionNode* ServerNode(VRM::CServerInfo info)
{
  // The expectation does not stop the function, so a registration that fails is reported here and
  // the node is still looked up. The static cast takes the factory's word for the node's type, as
  // nothing is checked at run time.
  EXPECT_TRUE(info.Add());
  return static_cast<CConnectionNode*>(Servers().GetConnectionNode(info));
}

// The tests just construct this and never pass it to the frame, so being alive is enough for its
// refreshes to be counted.
class CRefreshCounter : public TEST::CBarePerspective
{
public:
  void RefreshRepos() override { ++nRefreshed; }
  int nRefreshed = 0;
};

// Compares node addresses, so a different node for the same server does not match. An empty queue
// gives false.
bool Queued(const VCM::CArray<CNodePtr>& aQueue, CNode* pNode)
{
  for (int i = 0; i < aQueue.GetCount(); ++i)
  {
    if (static_cast<CNode*>(aQueue[i]) == pNode)
      return true;
  }
  return false;
}

// ---- Connection status -----------------------------------------------------------------------

TEST(FrameStatusGuiTest, AReportFromAWorkerIsBroughtUpToDateByTheNextIdlePass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRefreshCounter tFirst, tSecond;
    // A title the frame would not set itself, so that finding "Kolvex" later proves the idle pass
    // wrote it.
    MainFrame().SetTitle(L"stale");
    // The join ends the worker's call before the checks below. No idle pass runs in between, so
    // they see the report while it is still pending.
    std::thread([] { MainFrame().NtfConnectionStatus(); }).join();
    EXPECT_TRUE(MainFrame().IsConnectionStatusChanged()) << "the worker's report is kept";
    EXPECT_EQ(tFirst.nRefreshed, 0) << "nothing is done on the worker";
    EXPECT_TRUE(IdleUntil([&] { return tFirst.nRefreshed > 0; }));
    EXPECT_FALSE(MainFrame().IsConnectionStatusChanged());
    // Exactly one, not at least one: a report is used up by the pass that handles it. The second
    // counter shows that the pass reaches every live perspective, not just the first.
    EXPECT_EQ(tFirst.nRefreshed, 1);
    EXPECT_EQ(tSecond.nRefreshed, 1);
    EXPECT_EQ(MainFrame().GetTitle().utf8_string(), "Kolvex") << "the title is set again";
  });
}

TEST(FrameStatusGuiTest, NoReportIsKeptOutsideTheFullClientOrOnceTheSessionEnds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxGetApp().SetAppMode(CApplication::APP_MODE_HOSTED);
    MainFrame().NtfConnectionStatus();
    // The mode is put back before the flag is read, so the check is about whether the report was
    // stored, not about how the flag reads while hosted.
    wxGetApp().SetAppMode(CApplication::APP_MODE_GUI);
    EXPECT_FALSE(MainFrame().IsConnectionStatusChanged()) << "hosted";
    // This event announces the session's end without closing the frame, so the frame is still
    // there to receive the worker's report.
    wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
    MainFrame().GetEventHandler()->ProcessEvent(tEnd);
    std::thread([] { MainFrame().NtfConnectionStatus(); }).join();
    EXPECT_FALSE(MainFrame().IsConnectionStatusChanged()) << "the session ends";
  });
}

TEST(FrameStatusGuiTest, TheUpdateRefreshesEveryServerAndItsNavigationNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CConnectionNode* pFirst = ServerNode(LocalRegistration(1, L"ann"));
    CConnectionNode* pSecond = ServerNode(LocalRegistration(2, L"bob"));
    CNavConnectionNode* pNav = pSecond->GetConnectionFactory()->GetNavConnectionNode().operator->();
    // A failed ASSERT returns from the lambda alone. Whatever the test does after RunInFullClient
    // would still run.
    ASSERT_NE(pNav, nullptr);
    // Called directly rather than through an idle pass, so the queue can be inspected before
    // anything takes nodes out of it.
    MainFrame().UpdateConnectionStatus();
    const VCM::CArray<CNodePtr>& aQueued = MainFrame().GetRecursiveRefreshNodes();
    EXPECT_TRUE(Queued(aQueued, pFirst));
    EXPECT_TRUE(Queued(aQueued, pSecond));
    EXPECT_TRUE(Queued(aQueued, pNav)) << "the navigation node's subtree too";
  });
}

// Sends the frame a single idle event and returns when it is handled. Tests that must tell one
// pass from the next use this instead of IdleUntil, which goes on until its condition holds.
void FramePass()
{
  wxIdleEvent tIdle;
  MainFrame().GetEventHandler()->ProcessEvent(tIdle);
}

// A server node refreshed inside a synchronous call's yield would start a
// connect of its own within that call.
TEST(FrameStatusGuiTest, WhileTheApplicationWaitsTheServersRefreshWaitsForAFreePass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CConnectionNode* pNode = ServerNode(LocalRegistration(1, L"ann"));
    CRefreshCounter tPerspective;
    // Must be matched by the decrement below before the second pass, since that pass refreshes the
    // queued node because the count is back down.
    wxGetApp().IncrementWaitCount();
    MainFrame().NtfConnectionStatus();
    FramePass();
    // The report counts as handled although the servers' refresh is still outstanding; from here
    // on the queue alone remembers that work.
    EXPECT_FALSE(MainFrame().IsConnectionStatusChanged());
    EXPECT_EQ(tPerspective.nRefreshed, 1) << "the rest is brought up to date at once";
    EXPECT_TRUE(Queued(MainFrame().GetRecursiveRefreshNodes(), pNode));
    wxGetApp().DecrementWaitCount();
    FramePass();
    EXPECT_FALSE(Queued(MainFrame().GetRecursiveRefreshNodes(), pNode)) << "refreshed by the free pass";
  });
}

// The admin tree lists the server; the drop reaches the tree at idle.
TEST(FrameStatusGuiTest, AServerThatDropsTheConnectionShowsOfflineWithoutAUserAction)
{
  TEST::CGuiHome tHome;
  // Held by pointer so that the test can end the server midway with reset() while the client stays
  // connected to it.
  std::unique_ptr<CLocalServer> pServer(new CLocalServer({}, "alice"));
  ASSERT_NE(pServer->Port(), 0);
  RunInFullClient([&] {
    CConnectionNode* pNode = ServerNode(LocalRegistration(pServer->Port(), L"alice"));
    pNode->Connect();
    ASSERT_TRUE(pNode->GetConnection()->IsConnected());
    MainFrame().CreateAdminPerspective();
    CAdminPsp* pAdmin = dynamic_cast<CAdminPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    ASSERT_NE(pAdmin, nullptr);
    CTreeView* pTree = pAdmin->GetCtrler()->GetTreeView();
    // Looks the item up afresh on each call, so no item id is kept across tree updates. It gives
    // -1 while the tree has no item for the node, which lets the polling start before the server
    // is listed. Here 1 is the connected image and 2 the offline one.
    auto fnImage = [&] {
      wxTreeItemId item = pTree->FindItem(pNode);
      return item.IsOk() ? pTree->GetItemImage(item) : -1;
    };
    ASSERT_TRUE(IdleUntil([&] { return fnImage() == 1; })) << "connected: " << fnImage();
    // From here the test makes no call on the node or the tree but to read the image, so the
    // change from 1 to 2 has to come from the idle passes.
    pServer.reset();
    EXPECT_TRUE(IdleUntil([&] { return fnImage() == 2; })) << "offline: " << fnImage();
    EXPECT_EQ(pNode->GetTreeImage(false), static_cast<EImageId>(2));
    pAdmin->Destroy();
  });
}

// ---- Posted events ---------------------------------------------------------------------------

class CConnectedCounter : public ICommandWorker
{
public:
  bool OnConnected(VRM::CConnection*) override
  {
    ++nConnected;
    return true;
  }
  int nConnected = 0;
};

TEST(FrameStatusGuiTest, AConnectionEventPostedToTheFrameReachesEveryCommandWorker)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CConnectedCounter tFirst, tSecond;
    wxGetApp().AddCommandWorker(&tFirst);
    wxGetApp().AddCommandWorker(&tSecond);
    VRM::CConnectionEvent tEvent(nullptr, VRM::CONNECTION_EVENT_CONNECTED, 0);
    // The frame's handler queues a copy of the event, and ProcessPendingEvents delivers it in this
    // thread before it returns, so the counts are final by the next line.
    MainFrame().GetEventHandler()->AddPendingEvent(tEvent);
    wxTheApp->ProcessPendingEvents();
    // The workers live on this stack, so they have to be taken off the application's list before
    // the lambda returns, or it would keep dangling pointers.
    wxGetApp().RemoveCommandWorker(&tFirst);
    wxGetApp().RemoveCommandWorker(&tSecond);
    EXPECT_EQ(tFirst.nConnected, 1);
    EXPECT_EQ(tSecond.nConnected, 1);
  });
}

// A replayed step that fails ends there: the worker learns of it by its
// own calls.
class CFailingProgressProxy : public VRM::CConnectionProxy
{
public:
  CFailingProgressProxy() : VRM::CConnectionProxy(VRM::CServerInfo(), false) {}
  void OnProgressUpdate(int nPosition, const wchar_t*) override
  {
    // Recorded before the throw, so the test can tell that the step was replayed even though the
    // call fails.
    aPositions.push_back(nPosition);
    throw std::runtime_error("cancelled");
  }
  std::vector<int> aPositions;
};

TEST(FrameStatusGuiTest, AProgressStepPostedByAWorkerIsReplayedOnItsProxyAndAFailureStaysThere)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // This reference keeps the proxy alive after the worker and its event are gone, so that its
    // positions can be read at the end.
    VRW::TObjectInvokeRef<CFailingProgressProxy> tProxy(new CFailingProgressProxy);
    std::thread([&] {
      CMultiProgressEvent tEvent(VRW::TObjectInvokeRef<VRM::CConnectionProxyBase>(tProxy.GetObject()),
                                 PROGRESS_UPDATE);
      // The value to follow: 7 is set on the worker, travels in the queued copy, and comes back as
      // the one entry in aPositions.
      tEvent.m_nPosition = 7;
      MainFrame().GetEventHandler()->AddPendingEvent(tEvent);
    }).join();
    EXPECT_NO_THROW(wxTheApp->ProcessPendingEvents());
    EXPECT_EQ(tProxy->aPositions, std::vector<int>{7});
  });
}

// ---- Closing ---------------------------------------------------------------------------------

std::map<std::string, std::string> MainSettings(const std::string& strHome)
{
  // If the file does not exist, the first getline fails and the map comes back empty. The veto
  // test relies on that to show that nothing was written.
  std::ifstream tIn(strHome + "/.kolvexrc");
  std::map<std::string, std::string> mapKeys;
  std::string strLine;
  bool bInMain = false;
  while (std::getline(tIn, strLine))
  {
    if (!strLine.empty() && strLine[0] == '[')
    {
      // Each section header decides anew, so the keys of a section that follows the main one are
      // left out again.
      bInMain = strLine == "[Dlgs/Main]";
      continue;
    }
    // The first equals sign splits the line, so any later one belongs to the value.
    const size_t nEquals = strLine.find('=');
    if (!bInMain || nEquals == std::string::npos)
      continue;
    // The file escapes the blanks of a key.
    std::string strKey;
    for (size_t i = 0; i < nEquals; ++i)
    {
      if (strLine[i] != '\\')
        strKey += strLine[i];
    }
    mapKeys[strKey] = strLine.substr(nEquals + 1);
  }
  return mapKeys;
}

// The event is processed at once, so the close has run by the time this returns.
void SendExit(CFrame& tFrame)
{
  wxCommandEvent tExit(wxEVT_MENU, wxID_EXIT);
  tFrame.GetEventHandler()->ProcessEvent(tExit);
}

// wxWidgets puts off deleting a closed top-level window until later, and wxPendingDelete holds it
// meanwhile. That is why the tests may still read the frame right after closing it.
bool Closed(CFrame& tFrame)
{
  return tFrame.IsBeingDeleted() || wxPendingDelete.Member(&tFrame);
}

TEST(FrameCloseGuiTest, ExitWithTheLogHiddenWritesTheWindowsSettings)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    ASSERT_FALSE(tFrame.IsLogWanted());
    SendExit(tFrame);
    EXPECT_TRUE(Closed(tFrame));
    EXPECT_EQ(wxGetApp().GetFrame(), nullptr) << "the application forgot its frame";
  });
  std::map<std::string, std::string> mapKeys = MainSettings(tHome.GetPath());
  // Presence alone is checked for these, as their values depend on the screen. The settings below
  // have known values; a missing one would read as an empty string and fail as well.
  for (const char* pszKey : {"x", "y", "w", "h", "maximized"})
    EXPECT_EQ(mapKeys.count(pszKey), 1u) << pszKey;
  EXPECT_EQ(mapKeys["TB Size State"], "0");
  EXPECT_EQ(mapKeys["Show Log"], "0");
  EXPECT_EQ(mapKeys["Log Position"], "0") << "a hidden log has no divider";
}

// Records its turn and vetoes when told, where the event allows it.
class CClosePsp : public TEST::CBarePerspective
{
public:
  // The list is shared by reference among the perspectives of a test, which gives the order they
  // were asked in. It has to be declared before them so that it outlives them.
  CClosePsp(std::vector<CClosePsp*>& aAsked, bool bVeto) : m_aAsked(aAsked), m_bVeto(bVeto) {}
  void HandleClose(wxCloseEvent& event) override
  {
    m_aAsked.push_back(this);
    // wxWidgets rejects a veto on an event that does not allow one, so this asks first. Exit goes
    // through here with bVeto set and still closes the frame.
    if (m_bVeto && event.CanVeto())
      event.Veto();
  }

private:
  std::vector<CClosePsp*>& m_aAsked;
  bool m_bVeto;
};

TEST(FrameCloseGuiTest, AVetoSelectsThePerspectiveAndKeepsTheFrameButExitClosesAnyway)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CFrame& tFrame = MainFrame();
    std::vector<CClosePsp*> aAsked;
    // The perspectives are asked in the order they are constructed, so the vetoing one stands in
    // the middle: one before it that agrees and one after it that must not be reached.
    CClosePsp tFirst(aAsked, false), tSecond(aAsked, true), tThird(aAsked, false);
    // Starts on the first perspective, so that finding the second one active afterwards shows that
    // the veto switched to it.
    tFrame.SelectPerspective(CPerspectivePtr(&tFirst), false);
    EXPECT_FALSE(tFrame.Close(false));
    EXPECT_EQ(aAsked, (std::vector<CClosePsp*>{&tFirst, &tSecond})) << "the third is not asked";
    EXPECT_EQ(tFrame.GetActivePerspective().GetPerspective(), &tSecond);
    EXPECT_FALSE(Closed(tFrame));
    EXPECT_EQ(wxGetApp().GetFrame(), &tFrame);
    EXPECT_NE(tFrame.GetHostPanel(), nullptr);
    EXPECT_TRUE(MainSettings(tHome.GetPath()).empty()) << "nothing written";
    // Asks the configuration itself as well as the file on disk.
    CDlgConfig tMain(L"Main", 0, 0);
    long nValue = 0;
    EXPECT_FALSE(tMain.Read(L"Show Log", &nValue, 0L)) << "nothing written";

    // Emptied so that the second list holds the Exit round alone: all three perspectives, against
    // two in the vetoed round.
    aAsked.clear();
    SendExit(tFrame);
    EXPECT_EQ(aAsked, (std::vector<CClosePsp*>{&tFirst, &tSecond, &tThird})) << "no veto stops Exit";
    EXPECT_TRUE(Closed(tFrame));
  });
  EXPECT_EQ(MainSettings(tHome.GetPath())["Show Log"], "0");
}

TEST(FrameCloseGuiTest, WhenTheSessionEndsNoPerspectiveIsAskedAndTheWindowsSettingsStay)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    std::vector<CClosePsp*> aAsked;
    CClosePsp tVetoing(aAsked, true);
    // The order matters: the frame has to learn of the session's end before Close, because this
    // perspective would veto an ordinary Close(false).
    wxCloseEvent tEnd(wxEVT_QUERY_END_SESSION);
    tFrame.GetEventHandler()->ProcessEvent(tEnd);
    tFrame.Close(false);
    EXPECT_TRUE(aAsked.empty());
    EXPECT_TRUE(Closed(tFrame));
  });
  const std::map<std::string, std::string> mapKeys = MainSettings(tHome.GetPath());
  for (const char* pszKey : {"x", "y", "w", "h", "TB Size State", "Show Log", "Log Position"})
    EXPECT_EQ(mapKeys.count(pszKey), 0u) << pszKey;
}

// At namespace level because the observer is a plain function with nowhere else to keep its
// record. It lasts across tests, so a test clears it before use.
std::vector<const CNode*> s_aDeleted;

void RecordDeletion(const CNode* pNode)
{
  // Keeps the address as an identity. The node is going away, so the recorded pointers are
  // compared later but never followed.
  s_aDeleted.push_back(pNode);
}

TEST(FrameCloseGuiTest, TheCloseLetsGoOfEveryNodeHandleAndDeletesEveryServerNodeOnce)
{
  TEST::CGuiHome tHome;
  s_aDeleted.clear();
  std::set<const CNode*> setServerNodes;
  RunInFullClient([&] {
    CFrame& tFrame = MainFrame();
    CConnectionNode* pServer = ServerNode(LocalRegistration(1, L"ann"));
    CNode* pRoot = Servers().GetRootNode().operator->();
    pRoot->Refresh(0, true, false);
    CNode* pNav = pServer->GetConnectionFactory()->GetNavConnectionNode().operator->();
    // Raw addresses, taken before the close, because the set is compared after the nodes are gone.
    // Handles here would keep the nodes alive and spoil the test.
    setServerNodes = {pServer, pRoot, pNav};
    VRW::TObjectInvokeRef<VRM::CConnectionProxy> tProxy(new VRM::CConnectionProxy(VRM::CServerInfo(), false));
    // Both nodes wait on the same proxy and the same number, 5, so they share one entry. Hence the
    // count of 1 checked after the close.
    tFrame.RegisterWaitingForAsyncMethodCall(pServer, tProxy.GetObject(), 5);
    tFrame.RegisterWaitingForAsyncMethodCall(pRoot, tProxy.GetObject(), 5);
    tFrame.RegisterNotificationSink(tProxy.GetObject(), pServer, 0, 1, 0);
    // Set just before Exit and removed right after it, so that the record covers the closing alone
    // and not nodes deleted during setup or when the client shuts down.
    CNode::SetDestructionObserver(&RecordDeletion);
    SendExit(tFrame);
    CNode::SetDestructionObserver(nullptr);
    ASSERT_TRUE(Closed(tFrame));
    ASSERT_EQ(tFrame.GetAsyncMethods().GetCount(), 1) << "the entry stays";
    for (int i = 0; i < tFrame.GetAsyncMethods()[0].m_aNodes.GetCount(); ++i)
      EXPECT_FALSE(tFrame.GetAsyncMethods()[0].m_aNodes[i]) << i;
    ASSERT_EQ(tFrame.GetNotificationSinks().GetCount(), 1);
    EXPECT_EQ(tFrame.GetNotificationSinks()[0].m_pNode, nullptr);
  });
  std::set<const CNode*> setDeleted(s_aDeleted.begin(), s_aDeleted.end());
  // A set drops repeats, so the sizes differ as soon as one address was recorded twice: four
  // deletions with one repeat would give 3 against 4.
  EXPECT_EQ(setDeleted.size(), s_aDeleted.size()) << "no node is deleted twice";
  for (const CNode* pNode : setServerNodes)
    EXPECT_EQ(setDeleted.count(pNode), 1u) << "deleted as the frame closed";
}

// ---- Non-modal dialogs -------------------------------------------------------------------------

// The window's place among the screen's top windows, bottom first; without
// a window manager a raise takes effect at once.
int StackPlace(wxWindow* pWindow)
{
  // Needs GDK on X11 and a window that is already realized, as it works with the X window behind
  // the widget.
  Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  const Window nWindow = GDK_WINDOW_XID(gtk_widget_get_window(static_cast<GtkWidget*>(pWindow->GetHandle())));
  // Waits until the server has handled the requests sent so far, so that a raise just asked for
  // shows in the query below.
  XSync(pDisplay, False);
  Window nRoot = 0, nParent = 0;
  Window* pChildren = nullptr;
  unsigned int nCount = 0;
  // Stays -1 if the query fails or the window is not a direct child of the root window. A window
  // manager that puts windows inside frames of its own would cause the latter.
  int nPlace = -1;
  if (XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &nRoot, &nParent, &pChildren, &nCount) != 0)
  {
    // XQueryTree lists the children from bottom to top, so a higher index means nearer the front:
    // a dialog at 5 covers a frame at 3.
    for (unsigned int i = 0; i < nCount; ++i)
      nPlace = pChildren[i] == nWindow ? static_cast<int>(i) : nPlace;
    XFree(pChildren);
  }
  return nPlace;
}

TEST(FrameCloseGuiTest, TheLastNonModalDialogEndingRaisesTheFrame)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    wxDialog* pFirst = new wxDialog(&tFrame, wxID_ANY, L"first");
    wxDialog* pSecond = new wxDialog(&tFrame, wxID_ANY, L"second");
    tFrame.RunNonModalDialog(pFirst);
    tFrame.RunNonModalDialog(pSecond);
    pFirst->Show();
    pSecond->Show();
    // Showing a window takes effect with a delay, hence the wait. Having both dialogs above the
    // frame first is what makes the later raise visible.
    ASSERT_TRUE(TEST::WaitFor([&] { return StackPlace(pFirst) > StackPlace(&tFrame) && StackPlace(pSecond) > StackPlace(&tFrame); }));
    tFrame.EndNonModalDialog(pFirst);
    EXPECT_LT(StackPlace(&tFrame), StackPlace(pSecond)) << "one is left: the frame stays below";
    tFrame.EndNonModalDialog(pSecond);
    EXPECT_GT(StackPlace(&tFrame), StackPlace(pFirst));
    EXPECT_GT(StackPlace(&tFrame), StackPlace(pSecond)) << "the last one ended: the frame is raised";
    // Ending a non-modal dialog does not delete it, as the places read above show, so the test
    // destroys both itself.
    pFirst->Destroy();
    pSecond->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
