// The controller perspective on real windows: its splitter, panel and
// controller made once, the sash placed once, node windows replacing one
// another in the panel, a node that gives no window, floating frames, no
// controller, and its one routing guard for every controller perspective.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "SplitPspFixture.h"
#include "VWXCtrlerPsp.h"
#include "VWXMainFrame.h"

#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::CHostFrame;
using TEST::CRecordingCtrler;
using TEST::CRecordingWnd;
using TEST::CShowNode;
using TEST::CShowNodes;
using TEST::MainFrameBase;
using TEST::RunInFullClient;
using namespace VWX;

// The perspective under test is at once the panel that fills the host frame and the CCtrlerPsp
// whose splitter, detail panel and routing are exercised. It counts the controllers asked of it
// and lets a test choose how it answers one command.
class CTestCtrlerPsp : public wxPanel, public CCtrlerPsp
{
public:
  // HandleBaseCmd compares against this number and leaves others to the base class, which is why
  // the last test can use 20351 as a command that nobody takes.
  static const int COMMAND = 20350;

  CTestCtrlerPsp(wxWindow* pParent, bool bWithCtrler = true)
    : wxPanel(pParent), CCtrlerPsp(PSP_ADMINISTRATION, VCM::CString(L"Controller test"), IMG_APPLICATION, 0),
      m_bWithCtrler(bWithCtrler)
  {
  }
  wxWindow* GetWxWnd() override { return this; }
  CReposNodePtr GetReposNode() const override { return CReposNodePtr(); }
  CPspCtrler* CreateCtrler(wxWindow* pParent) override
  {
    // Counted before the choice below, so a request that yields no controller is counted too.
    ++nCtrlersMade;
    return m_bWithCtrler ? new CRecordingCtrler(pParent, CPerspectivePtr(this)) : nullptr;
  }
  // Answers 20350 itself, or asks the other perspective while it routes.
  bool HandleBaseCmd(int nCommand) override
  {
    if (nCommand != COMMAND)
      return CCtrlerPsp::HandleBaseCmd(nCommand);
    // The nested HandleCmd runs while this object's own HandleCmd is still on the stack, which is
    // the situation the routing guard has to notice.
    if (pOther != nullptr)
      bNestedAnswer = pOther->HandleCmd(COMMAND);
    // With another perspective set, the command counts as taken whatever that one said, so the
    // outer result and bNestedAnswer can be checked apart.
    return pOther != nullptr || bAnswers;
  }

  int nCtrlersMade = 0;
  CCtrlerPsp* pOther = nullptr;
  // Starts true, so the false that the routing test expects can only come from the nested call.
  bool bNestedAnswer = true;
  bool bAnswers = true;

private:
  bool m_bWithCtrler;
};

// Keeps the window it showed while it is the one shown.
class CKeepingNode : public CShowNode
{
public:
  using CShowNode::CShowNode;
  // Gives the previous window back when it is the one this node made last, otherwise lets the base
  // class answer and remembers the result. pShown is only compared, never dereferenced, so it may
  // outlast the window it names.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override
  {
    if (pPrevious != nullptr && pPrevious == pShown)
      return pPrevious;
    pShown = CShowNode::GetDisplayWnd(perspective, pPrevious, nFlags);
    return pShown;
  }
  IWndDetail* pShown = nullptr;
};

// A host frame filled with one perspective whose windows are already made. tHost is declared
// before pPsp because the initializer of pPsp needs the frame as parent.
struct CScene
{
  explicit CScene(bool bWithCtrler = true) : pPsp(new CTestCtrlerPsp(tHost.Get(), bWithCtrler))
  {
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
  }
  // Gives the panel's window only when its sizer holds exactly one item. An empty panel or two
  // windows side by side give null, so a match with the expected window also shows that the old
  // one left the sizer.
  wxWindow* Shown() const
  {
    wxSizer* pSizer = pPsp->GetDetailPanel()->GetSizer();
    return pSizer->GetItemCount() == 1 ? pSizer->GetItem(static_cast<size_t>(0))->GetWindow() : nullptr;
  }
  CHostFrame tHost;
  CTestCtrlerPsp* pPsp;
};

// Counts the window itself and its descendants at any depth, so a splitter built a second time
// would give 2 wherever it was put.
int CountSplitters(wxWindow* pWindow)
{
  int nCount = dynamic_cast<wxSplitterWindow*>(pWindow) != nullptr ? 1 : 0;
  for (wxWindow* pChild : pWindow->GetChildren())
    nCount += CountSplitters(pChild);
  return nCount;
}

TEST(CtrlerPspGuiTest, ItsWindowsAreMadeOnceAndTheSashPlacedOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CScene tScene;
    CTestCtrlerPsp& tPsp = *tScene.pPsp;
    wxSplitterWindow* pSplitter = tPsp.GetSplitter();
    wxPanel* pPanel = tPsp.GetDetailPanel();
    // The scene's constructor has refreshed once already; this second call is the one that must
    // build nothing.
    tPsp.RefreshWnd();
    EXPECT_EQ(CountSplitters(&tPsp), 1);
    EXPECT_EQ(tPsp.GetSplitter(), pSplitter);
    EXPECT_EQ(tPsp.GetDetailPanel(), pPanel);
    EXPECT_EQ(tPsp.nCtrlersMade, 1);
    EXPECT_EQ(pSplitter->GetName(), "splitter");
    EXPECT_TRUE(pSplitter->HasFlag(wxSP_3D));
    EXPECT_EQ(pSplitter->GetMinimumPaneSize(), 20);
    EXPECT_EQ(pSplitter->GetWindow1(), tPsp.GetCtrler()->GetWxWnd());
    EXPECT_EQ(pSplitter->GetWindow2(), pPanel);
    EXPECT_EQ(tPsp.GetContainingWnd(), pPanel);

    // The first notification puts the sash at 300. It is then moved to 120 as a user would, and
    // the second notification must not take it back to 300.
    tPsp.NtfPspChange();
    EXPECT_EQ(pSplitter->GetSashPosition(), 300);
    pSplitter->SetSashPosition(120);
    tPsp.NtfPspChange();
    EXPECT_EQ(pSplitter->GetSashPosition(), 120) << "placed once only";

    tPsp.Populate();
    EXPECT_EQ(static_cast<CRecordingCtrler*>(tPsp.GetCtrler())->aCalls, (std::vector<std::string>{"Populate"}));
  });
}

TEST(CtrlerPspGuiTest, NodeWindowsReplaceOneAnother)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The nodes are declared before the scene, so they are destroyed after it and outlive the
    // windows that show them.
    CKeepingNode tKeeping(L"K");
    CShowNodes nodes("A Blank");
    nodes["Blank"]->bGivesWindow = false;
    CScene tScene;
    CTestCtrlerPsp& tPsp = *tScene.pPsp;

    tPsp.OpenWindow(CNodePtr(&tKeeping), WND_LAUNCH_DEFAULT, 0);
    // A weak reference turns null when its window is destroyed, which tells a destroyed window
    // from one merely taken out of the panel.
    wxWeakRef<wxWindow> first(tScene.Shown());
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(static_cast<CRecordingWnd*>(first.get())->nPopulated, 1);
    tPsp.OpenWindow(CNodePtr(&tKeeping), WND_LAUNCH_CURRENT_TAB, 0);
    EXPECT_EQ(tScene.Shown(), first.get()) << "the same window, kept";
    EXPECT_EQ(tPsp.GetCurrentDetail(), tKeeping.pShown);

    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_NEW_TAB, 0);
    EXPECT_EQ(first.get(), nullptr) << "the node window it replaced is gone";
    wxWeakRef<wxWindow> second(tScene.Shown());
    ASSERT_NE(second.get(), nullptr);

    tPsp.OpenWindow(CNodePtr(nodes["Blank"]), WND_LAUNCH_DEFAULT, 0);
    // The node was asked once, so the old window stays because of the null answer and not because
    // the request was dropped.
    EXPECT_EQ(nodes["Blank"]->nAsked, 1);
    EXPECT_EQ(tScene.Shown(), second.get()) << "a node that gives no window leaves the old one";
    ASSERT_NE(second.get(), nullptr);
    EXPECT_TRUE(second->IsShown());
    tPsp.OpenWndDetail(nullptr);
    EXPECT_EQ(tScene.Shown(), second.get());

    const int nFrames = MainFrameBase().GetFloatingFrames().GetCount();
    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_NEW_FRAME, 0);
    EXPECT_EQ(MainFrameBase().GetFloatingFrames().GetCount(), nFrames + 1);
    EXPECT_EQ(tScene.Shown(), second.get()) << "the panel is unchanged";

    wxPanel* pPlain = new wxPanel(tPsp.GetDetailPanel());
    tPsp.OpenRawWnd(VRO::COptionsConfig::FLOAT_NONE, pPlain, VCM::CString(), VCM::CString(), IMG_APPLICATION);
    EXPECT_EQ(second.get(), nullptr) << "a plain window after a node window destroys it";
    EXPECT_EQ(tScene.Shown(), pPlain);
    EXPECT_EQ(tPsp.GetCurrentDetail(), nullptr);
    tPsp.OpenRawWnd(VRO::COptionsConfig::FLOAT_NONE, pPlain, VCM::CString(), VCM::CString(), IMG_APPLICATION);
    EXPECT_EQ(tScene.Shown(), pPlain) << "the same plain window again survives";

    // The IDs are copied before the first frame is closed, so closing cannot change the list being
    // walked, and a frame already gone is skipped by its lookup. wxWidgets deletes closed frames
    // in idle time, hence the ProcessIdle after the loop.
    const VCM::CArray<long> aFrames = MainFrameBase().GetFloatingFrames();
    for (int i = 0; i < aFrames.GetCount(); ++i)
      if (wxWindow* pFrame = wxWindow::FindWindowById(aFrames[i]))
        pFrame->Close(true);
    App().ProcessIdle();
  });
}

TEST(CtrlerPspGuiTest, WithoutAControllerTheDetailPanelStandsAlone)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A");
    CScene tScene(false);
    CTestCtrlerPsp& tPsp = *tScene.pPsp;
    tPsp.RefreshWnd();
    EXPECT_EQ(tPsp.GetCtrler(), nullptr);
    // Unsplit, the detail panel is the splitter's first window; beside a controller it is the
    // second.
    EXPECT_FALSE(tPsp.GetSplitter()->IsSplit());
    EXPECT_EQ(tPsp.GetSplitter()->GetWindow1(), tPsp.GetDetailPanel());
    tPsp.Populate();
    tPsp.OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_DEFAULT, 0);
    EXPECT_NE(tScene.Shown(), nullptr);
  });
}

TEST(CtrlerPspGuiTest, RoutingIsNotReenteredAcrossControllerPerspectives)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes nodes("A");
    CScene tFirst;
    CScene tSecond;
    EXPECT_TRUE(tSecond.pPsp->HandleCmd(CTestCtrlerPsp::COMMAND)) << "alone it answers";
    // The guard has to hold across two objects: the first perspective is routing when it asks the
    // second, which has just answered true on its own and now must answer false.
    tFirst.pPsp->pOther = tSecond.pPsp;
    EXPECT_TRUE(tFirst.pPsp->HandleCmd(CTestCtrlerPsp::COMMAND));
    EXPECT_FALSE(tFirst.pPsp->bNestedAnswer);

    // The shown window comes after the perspective's own handling.
    tSecond.pPsp->bAnswers = false;
    tSecond.pPsp->OpenWindow(CNodePtr(nodes["A"]), WND_LAUNCH_DEFAULT, 0);
    int nReached = 0;
    // The handler does not skip the event, so the command counts as taken and HandleCmd gives true
    // although the perspective itself declined.
    tSecond.Shown()->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++nReached; }, CTestCtrlerPsp::COMMAND);
    EXPECT_TRUE(tSecond.pPsp->HandleCmd(CTestCtrlerPsp::COMMAND));
    EXPECT_EQ(nReached, 1);
    EXPECT_FALSE(tSecond.pPsp->HandleCmd(20351)) << "nobody takes it";
  });
}

} // namespace
} // namespace KOLVEX
