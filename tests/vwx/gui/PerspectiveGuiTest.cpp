// The perspective in the full client: its first layout event, its handle
// and the floating frames an empty one opens, the launch modes, the view
// pools, the editors and diffs placed by the float options, the toolbar,
// and the floating frames kept out of the frame's perspective walks.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "PerspectiveFixture.h"
#include "VDBMIMERecord.h"
#include "VWXApplication.h"
#include "VWXCommandIDs.h"
#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXEditor.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXOfflineView.h"
#include "VWXPspInitResizeEvent.h"
#include "VWXStreamTypeChartView.h"
#include "VWXStreamTypeListView.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXTreeListView.h"

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CPanelPerspective;
using TEST::CRecordingWnd;
using TEST::CShowNodes;
using TEST::MainFrame;
using TEST::RunInFullClient;
using namespace VWX;
typedef VRO::COptionsConfig TOptions;

// The init-resize events that reach any handler, with their flags.
class CInitResizeWatch : public wxEventFilter
{
public:
  // The filter sees events for every handler in the process. wxWidgets keeps the bare pointer, so
  // the destructor must take it out again.
  CInitResizeWatch() { wxEvtHandler::AddFilter(this); }
  ~CInitResizeWatch() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& event) override
  {
    if (event.GetEventType() == wxEVT_PSP_INITRESIZE)
    {
      // The event type was checked just above, which is what makes this unchecked cast valid.
      auto& tEvent = static_cast<CPspInitResizeEvent&>(event);
      aSeen.emplace_back(tEvent.GetPerspective().GetPerspective(), tEvent.IsInitialised());
    }
    // Skipping lets the event go on to its normal handlers, so watching changes nothing in what is
    // tested.
    return Event_Skip;
  }
  std::vector<std::pair<CPerspective*, bool>> aSeen;
};

// Sends an init-resize event through the frame and returns once it is handled. With bResize false
// it is a first event, which may call OnInitialize; with true it leads to OnSize.
void Deliver(CPerspective& tPerspective, bool bResize)
{
  CPspInitResizeEvent tEvent(CPerspectivePtr(&tPerspective), bResize);
  // AddPendingEvent queues a clone, so the local event may go out of scope. Processing the queue
  // straight after lets callers check the counters on the next line.
  MainFrame().GetEventHandler()->AddPendingEvent(tEvent);
  wxTheApp->ProcessPendingEvents();
}

// The frame keeps window ids, not pointers, so the newest is looked up by the last id. The result
// is null when there are no floating frames, when the id no longer names a window, or when that
// window is of another class.
CFloatingFrame* LastFloatingFrame()
{
  const VCM::CArray<long>& aFrames = MainFrame().GetFloatingFrames();
  if (aFrames.GetCount() == 0)
    return nullptr;
  return dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(aFrames[aFrames.GetCount() - 1]));
}

// ---- Lifecycle ---------------------------------------------------------------------

TEST(PerspectiveGuiTest, RegisteringGivesOneFirstEventAndOneInitialisation)
{
  // Declared outside the lambda, so it lasts until the whole client run has returned.
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The watch must exist before the perspective, whose constructor already delivers the first
    // event.
    CInitResizeWatch tWatch;
    CPanelPerspective tPerspective;
    // Exactly one entry, with the flag false: registering and populating together must not send a
    // second event, nor one marked as a resize.
    EXPECT_EQ(tWatch.aSeen, (std::vector<std::pair<CPerspective*, bool>>{{&tPerspective, false}}));
    EXPECT_EQ(tPerspective.nInitialised, 1);
    EXPECT_TRUE(MainFrame().GetPerspectives().Find(&tPerspective));
    // The perspective is initialised by now, so this event must change neither counter:
    // nInitialised stays 1 and nSized 0.
    Deliver(tPerspective, false);
    EXPECT_EQ(tPerspective.nInitialised, 1) << "a second first event initialises nothing";
    EXPECT_EQ(tPerspective.nSized, 0);
    Deliver(tPerspective, true);
    EXPECT_EQ(tPerspective.nSized, 1);
    EXPECT_EQ(tPerspective.nInitialised, 1);

    // Pending events travel as clones, so a Clone() that dropped the perspective or the flag would
    // break every delivery through the queue.
    CPspInitResizeEvent tEvent(CPerspectivePtr(&tPerspective), true);
    std::unique_ptr<wxEvent> pClone(tEvent.Clone());
    auto* pCopy = static_cast<CPspInitResizeEvent*>(pClone.get());
    EXPECT_EQ(pCopy->GetPerspective(), CPerspectivePtr(&tPerspective));
    EXPECT_TRUE(pCopy->IsInitialised());
    EXPECT_EQ(pCopy->GetEventType(), wxEVT_PSP_INITRESIZE);
  });
}

TEST(PerspectiveGuiTest, DestructionUnregistersAndLeavesTheWindowsToTheirParents)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // These outlive the inner scope so that the windows can be examined after the perspective is
    // destroyed.
    wxPanel* pHost = nullptr;
    long nContainerId = 0;
    CRecordingWnd* pShown = nullptr;
    {
      CPanelPerspective tPerspective;
      pHost = static_cast<wxPanel*>(tPerspective.GetWxWnd());
      // The id is kept rather than the pointer, so that the later lookup can tell whether the
      // panel still exists without touching it.
      nContainerId = tPerspective.GetContainerPanel()->GetId();
      pShown = new CRecordingWnd(tPerspective.GetContainingWnd(), CPerspectivePtr(&tPerspective));
      // pShown becomes the one window the perspective knows of, and so the one its destructor has
      // to detach.
      tPerspective.OpenWndDetail(pShown);
      // The host goes at the next idle pass, after the perspective.
      EXPECT_EQ(tPerspective.GetContainerPanel()->GetParent(), pHost);
      EXPECT_EQ(tPerspective.GetWindows().GetCount(), 1);
      CPerspective* pPerspective = &tPerspective;
      EXPECT_TRUE(MainFrame().GetPerspectives().Find(pPerspective));
      wxTheApp->ProcessPendingEvents();
    }
    // The perspective was the only one registered, so the count falls from 1 to 0.
    EXPECT_EQ(MainFrame().GetPerspectives().GetCount(), 0);
    EXPECT_NE(wxWindow::FindWindowById(nContainerId), nullptr) << "the container panel stays with its parent";
    // Reading pShown is valid here because its host frame waits for an idle pass and none has run
    // since the scope closed. A window that kept its owner would now point at a destroyed
    // perspective.
    EXPECT_FALSE(pShown->GetOwnerPerspective()) << "the window forgot the perspective";
  });
}

// Shared by the two callbacks of the next test: one makes the perspective, the other checks and
// deletes it.
CPerspective* s_pEarly = nullptr;

TEST(PerspectiveGuiTest, APerspectiveMadeBeforeTheFrameIsNeverRegistered)
{
  TEST::CGuiHome tHome;
  // The second callback has to run before the first, which follows s_pEarly without a null check.
  RunInFullClient(
    [] {
      EXPECT_FALSE(MainFrame().GetPerspectives().Find(s_pEarly));
      // Draining the queue gives a late init event its chance to arrive, so the next check does
      // not pass merely because the event was still waiting.
      wxTheApp->ProcessPendingEvents();
      EXPECT_FALSE(s_pEarly->IsInitialised());
      // Deleted while the client is still running. The destructor must therefore cope with a
      // perspective the frame never had in its list.
      delete s_pEarly;
      s_pEarly = nullptr;
    },
    [] { s_pEarly = new TEST::CBarePerspective; });
}

// ---- The handle ----------------------------------------------------------------------

TEST(PerspectiveGuiTest, AnEmptyHandleOpensOneFloatingFrameWhenFollowed)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPerspectivePtr empty;
    // Copied while the handle is still empty, to show later that filling one handle does not fill
    // its copies.
    const CPerspectivePtr earlier = empty;
    // With no perspective to ask, the handle answers with the visible frame, which can serve as a
    // parent window.
    EXPECT_EQ(empty.GetContainingWnd(), wxGetApp().GetVisibleFrame());
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 0) << "asking for the parent creates nothing";

    // Following an empty handle has a side effect: it makes a floating frame and stores it in the
    // handle. The second call therefore finds the same perspective, and the count stays at 1.
    CPerspective* pFirst = empty.operator->();
    CPerspective* pSecond = empty.operator->();
    EXPECT_EQ(pFirst, pSecond);
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1);
    // The cast goes across from the perspective to the frame class, as one object is both.
    EXPECT_EQ(LastFloatingFrame(), dynamic_cast<CFloatingFrame*>(pFirst));
    EXPECT_EQ(empty, CPerspectivePtr(pFirst));
    EXPECT_FALSE(earlier) << "a copy taken before stays empty";
    EXPECT_EQ(pFirst->GetType(), PSP_FLOATING_WINDOW);
    EXPECT_EQ(pFirst->GetToolBarBtnID(), 0u);
    EXPECT_EQ(pFirst->GetCreationFlags(), 5u);
    // Once there is a container panel, new windows are parented to it and no longer to the frame.
    EXPECT_EQ(pFirst->GetContainingWnd(), pFirst->GetContainerPanel());
  });
}

// ---- Launch modes ----------------------------------------------------------------------

TEST(PerspectiveGuiTest, ModeThreeOpensANewFloatingFrameAndChangesNothingHere)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Declared before the perspective and so destroyed after it: the nodes stay valid for as long
    // as its history and display window refer to them.
    CShowNodes tNodes("A B");
    // A title that differs from the name shows which of the two the frame takes.
    tNodes["B"]->strTitle = L"Title of B";
    CPanelPerspective tPerspective;
    tPerspective.OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_DEFAULT, 0);
    // Kept to prove below that the very same window is still displayed, not a new one for the same
    // node.
    IWndDetail* pShown = tPerspective.GetDisplayIWnd();

    tPerspective.OpenWindow(CNodePtr(tNodes["B"]), WND_LAUNCH_NEW_FRAME, 0);
    ASSERT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1);
    CFloatingFrame* pFrame = LastFloatingFrame();
    // Fatal, as the checks that follow dereference the pointer.
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetTitle(), "Title of B");
    EXPECT_EQ(pFrame->GetNode(), CNodePtr(tNodes["B"]));
    ASSERT_NE(pFrame->GetDisplayIWnd(), nullptr);
    EXPECT_EQ(pFrame->GetDisplayIWnd()->GetNode(), CNodePtr(tNodes["B"]));
    EXPECT_EQ(pFrame->GetDisplayIWnd()->GetWxWnd()->GetParent(), pFrame->GetContainerPanel());
    EXPECT_TRUE(pFrame->IsShown());
    // The new frame starts a history of its own: it holds B alone, while the opener's still holds
    // A alone.
    EXPECT_EQ(CShowNodes::Names(pFrame->GetHistory()), "B");
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), pShown);
    EXPECT_EQ(tPerspective.GetDisplayNode(), CNodePtr(tNodes["A"]));
    EXPECT_EQ(CShowNodes::Names(tPerspective.GetHistory()), "A");

    // The opener is now itself a floating frame. It must keep B and leave A to the second frame.
    pFrame->OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_NEW_FRAME, 0);
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 2) << "a floating frame opens another";
    EXPECT_NE(LastFloatingFrame(), pFrame);
    EXPECT_EQ(pFrame->GetNode(), CNodePtr(tNodes["B"]));

    // The retitling of the frame that shows a node reads its display node.
    MainFrame().RefreshNodeWindows(CNodePtr(tNodes["B"]), false);
    // The two paths title the frame differently: opening gave "Title of B", the refresh gives the
    // name "B".
    EXPECT_EQ(pFrame->GetTitle(), "B");
  });
}

TEST(PerspectiveGuiTest, ModesOutsideTheFiveOpenNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes tNodes("A");
    CPanelPerspective tPerspective;
    // One value just past the last mode, one far above and one negative, so both ends of the range
    // are tested.
    for (int nMode : {5, 255, -1})
      tPerspective.OpenWindow(CNodePtr(tNodes["A"]), static_cast<TWndLaunchMode>(nMode), 0);
    // The node was not even asked for a window, so the mode is rejected before anything is made.
    EXPECT_EQ(tNodes["A"]->nAsked, 0);
    EXPECT_EQ(tPerspective.GetHistory().GetCount(), 0);
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), nullptr);
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 0);
    // Mode 3 is left out because it opens a frame of its own.
    for (int nMode : {0, 1, 2, 4})
      tPerspective.OpenWindow(CNodePtr(tNodes["A"]), static_cast<TWndLaunchMode>(nMode), 0);
    // Each open adds an entry even though the node is already shown: four opens of A give four
    // entries, with no merging of duplicates.
    EXPECT_EQ(CShowNodes::Names(tPerspective.GetHistory()), "A A A A") << "the four alike show in place";
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 0);
  });
}

// ---- Pools ---------------------------------------------------------------------------------

TEST(PerspectiveGuiTest, ListViewsAreReusedLastReleasedFirst)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    // The argument is the window shown at present; null means there is none to reuse, and the pool
    // is still empty, so a view is made.
    auto* pFirst = dynamic_cast<CListView*>(tPerspective.GetListView(nullptr));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetParent(), tPerspective.GetContainerPanel());
    EXPECT_FALSE(pFirst->IsShown()) << "made hidden until shown";
    EXPECT_EQ(pFirst->GetWindowStyleFlag() & (wxLC_REPORT | wxLC_SINGLE_SEL), wxLC_REPORT | wxLC_SINGLE_SEL);
    EXPECT_EQ(pFirst->GetListOptions(), 3u);
    EXPECT_EQ(tPerspective.GetListView(pFirst), pFirst) << "the list shown now is reused in place";

    // A shown window of another type cannot serve as the list, so passing it makes GetListView
    // turn to the pool.
    CRecordingWnd* pTree = new CRecordingWnd(tPerspective.GetContainerPanel(), CPerspectivePtr(&tPerspective),
                                             IWndDetail::WND_TYPE_TREE_VIEW);
    auto* pSecond = dynamic_cast<CListView*>(tPerspective.GetListView(pTree));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst) << "an empty pool gives a new view";

    CShowNodes tNodes("A");
    static_cast<IWndDetail*>(pFirst)->SetNode(CNodePtr(tNodes["A"]));
    tPerspective.ReleaseListView(pFirst);
    EXPECT_FALSE(static_cast<IWndDetail*>(pFirst)->GetNode()) << "a released view forgets its node";
    // Released after pFirst, so it lies on top of the pool. Releasing null next adds nothing,
    // which leaves a count of 2.
    tPerspective.ReleaseListView(pSecond);
    tPerspective.ReleaseListView(nullptr);
    EXPECT_EQ(tPerspective.GetListViewPool().GetCount(), 2);
    // The pool works as a stack: pFirst then pSecond went in, so pSecond comes out first and
    // pFirst next. Each is taken out as it is handed over, which leaves the pool at 0.
    EXPECT_EQ(tPerspective.GetListView(pTree), pSecond);
    EXPECT_EQ(tPerspective.GetListView(pTree), pFirst);
    EXPECT_EQ(tPerspective.GetListViewPool().GetCount(), 0);

    tPerspective.ReleaseListView(pFirst);
    // Read before Destroy(), which deletes a child window at once and leaves pFirst dangling.
    const long nGoneId = pFirst->GetId();
    pFirst->Destroy();
    // The pool still holds the id of the destroyed list. It must notice that the id finds no
    // window, drop it and make a new view, not return a dead one.
    IWndDetail* pFresh = tPerspective.GetListView(pTree);
    EXPECT_NE(pFresh, nullptr);
    EXPECT_NE(pFresh->GetWxWnd()->GetId(), nGoneId) << "a stale id gives a new view";
    EXPECT_FALSE(tPerspective.GetListViewPool().Find(nGoneId));

    // The last argument, 0, gives the list options. The views made by GetListView have 3, binary
    // 11, so their bit 0 is set and they are pooled; this one's is clear.
    CListView* pUnpooled = new CListView(tPerspective.GetContainerPanel(), CPerspectivePtr(&tPerspective),
                                         IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY, wxLC_REPORT, 0);
    tPerspective.ReleaseListView(pUnpooled);
    EXPECT_EQ(tPerspective.GetListViewPool().GetCount(), 0) << "a list without option bit 0 is not pooled";
  });
}

TEST(PerspectiveGuiTest, ReuseWindowTakesAWindowOutOfTheListAndTreeListPools)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    auto* pList = dynamic_cast<CListView*>(tPerspective.GetListView(nullptr));
    auto* pTreeList = dynamic_cast<CTreeListView*>(tPerspective.GetTreeListView(nullptr));
    auto* pStreamTypes = dynamic_cast<CStreamTypeListView*>(tPerspective.GetStreamTypeListView(nullptr));
    // All three are checked before release, since a failed cast would hand over null and leave its
    // pool empty.
    ASSERT_TRUE(pList != nullptr && pTreeList != nullptr && pStreamTypes != nullptr);
    tPerspective.ReleaseListView(pList);
    tPerspective.ReleaseTreeListView(pTreeList);
    tPerspective.ReleaseStreamTypeListView(pStreamTypes);
    // Shares the container panel with the pooled views but was never released, so ReuseWindow
    // finds its id in neither pool.
    wxPanel* pOther = new wxPanel(tPerspective.GetContainerPanel());
    tPerspective.ReuseWindow(pOther);
    tPerspective.ReuseWindow(nullptr);
    EXPECT_EQ(tPerspective.GetListViewPool().GetCount(), 1) << "a window in no pool changes none";
    EXPECT_EQ(tPerspective.GetTreeListViewPool().GetCount(), 1);
    // The caller holds the window already and is about to use it again; left in the pool, it could
    // be handed out a second time.
    tPerspective.ReuseWindow(pList);
    tPerspective.ReuseWindow(pTreeList);
    tPerspective.ReuseWindow(pStreamTypes);
    EXPECT_EQ(tPerspective.GetListViewPool().GetCount(), 0);
    EXPECT_EQ(tPerspective.GetTreeListViewPool().GetCount(), 0);
    // ReuseWindow was called with this view too, yet its pool keeps the entry: only the list and
    // tree-list pools are searched.
    EXPECT_EQ(tPerspective.GetStreamTypeListViewPool().GetCount(), 1) << "the project-item pools stay";
  });
}

TEST(PerspectiveGuiTest, TreeListAndProjectItemViewsArePooled)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes tNodes("A");
    CPanelPerspective tPerspective;
    auto* pTreeList = dynamic_cast<CTreeListView*>(tPerspective.GetTreeListView(nullptr));
    ASSERT_NE(pTreeList, nullptr);
    EXPECT_FALSE(pTreeList->IsShown());
    EXPECT_EQ(tPerspective.GetTreeListView(pTreeList), pTreeList);
    static_cast<IWndDetail*>(pTreeList)->SetNode(CNodePtr(tNodes["A"]));
    tPerspective.ReleaseTreeListView(pTreeList);
    // Unlike a list view, which loses its node on release, a tree list goes into the pool with its
    // node still set.
    EXPECT_EQ(static_cast<IWndDetail*>(pTreeList)->GetNode(), CNodePtr(tNodes["A"])) << "it keeps its node";
    EXPECT_EQ(tPerspective.GetTreeListView(nullptr), pTreeList);

    auto* pList = dynamic_cast<CStreamTypeListView*>(tPerspective.GetStreamTypeListView(nullptr));
    auto* pChart = dynamic_cast<CStreamTypeChartView*>(tPerspective.GetStreamTypeChartView(nullptr));
    // Both are dereferenced from here on, so a wrong class ends the test.
    ASSERT_TRUE(pList != nullptr && pChart != nullptr);
    EXPECT_EQ(pList->GetWndType(), IWndDetail::WND_TYPE_STREAM_TYPE_LIST);
    EXPECT_EQ(pChart->GetWndType(), IWndDetail::WND_TYPE_STREAM_TYPE_CHART);
    EXPECT_EQ(tPerspective.GetStreamTypeListView(pList), pList);
    EXPECT_EQ(tPerspective.GetStreamTypeChartView(pChart), pChart);
    pList->SetNode(CNodePtr(tNodes["A"]));
    pChart->SetNode(CNodePtr(tNodes["A"]));
    tPerspective.ReleaseStreamTypeListView(pList);
    tPerspective.ReleaseStreamTypeChartView(pChart);
    // Null is accepted and adds no entry, so the chart asked for below is still pChart.
    tPerspective.ReleaseStreamTypeChartView(nullptr);
    EXPECT_FALSE(pList->GetNode());
    EXPECT_FALSE(pChart->GetNode());
    // Having been emptied on release, the same view comes back ready for another node.
    EXPECT_EQ(tPerspective.GetStreamTypeListView(nullptr), pList);
    EXPECT_EQ(tPerspective.GetStreamTypeChartView(nullptr), pChart);
  });
}

TEST(PerspectiveGuiTest, TheOfflineViewShownIsKeptAndOtherwiseANewOneMade)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    IWndDetail* pFirst = tPerspective.GetOfflineView(nullptr);
    ASSERT_NE(dynamic_cast<COfflineView*>(pFirst), nullptr);
    EXPECT_EQ(tPerspective.GetOfflineView(pFirst), pFirst);
    IWndDetail* pList = tPerspective.GetListView(nullptr);
    // The list view is passed as the one shown, so pFirst is not reused although it still exists.
    IWndDetail* pSecond = tPerspective.GetOfflineView(pList);
    EXPECT_NE(pSecond, pFirst) << "offline views are not pooled";
    // A new offline view is also entered among the perspective's windows, which is how it can be
    // told when the perspective goes.
    EXPECT_TRUE(tPerspective.GetWindows().Find(pSecond));
  });
}

// ---- Editors and diffs by the float options -------------------------------------------------

TEST(PerspectiveGuiTest, TheEditorFloatsOrReplacesTheWindowAsTheOptionSays)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CShowNodes tNodes("A");
    CPanelPerspective tPerspective;
    tPerspective.OpenWindow(CNodePtr(tNodes["A"]), WND_LAUNCH_DEFAULT, 0);
    IWndDetail* pShown = tPerspective.GetDisplayIWnd();

    // Set through a temporary, so the value has to live outside the object for the perspective to
    // find it when it opens the editor.
    TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, true);
    tPerspective.OpenEditor(VCM::CString(L"line one\nline two"), VCM::CString(L"notes.txt"),
                            VCM::CString(L"Notes title"));
    ASSERT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1);
    CFloatingFrame* pFrame = LastFloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetTitle(), "Notes title");
    auto* pEditor = dynamic_cast<CEditor*>(pFrame->GetDisplayIWnd());
    ASSERT_NE(pEditor, nullptr);
    ASSERT_NE(pEditor->GetTextEditorWnd(), nullptr);
    // The text given to OpenEditor arrives whole, with its line break.
    EXPECT_EQ(pEditor->GetTextEditorWnd()->GetEditor()->GetText(), "line one\nline two");
    EXPECT_EQ(pEditor->GetParent(), pFrame->GetContainerPanel());
    EXPECT_TRUE(pEditor->IsShown());
    EXPECT_TRUE(pFrame->IsShown());
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), pShown) << "the display window is unchanged";

    TOptions().SetFloatWindowByDefault(TOptions::FLOAT_EDITOR, false);
    // Taken while the window exists: opening the editor in place destroys it, and pShown may not
    // be used after that.
    const long nShownId = pShown->GetWxWnd()->GetId();
    tPerspective.OpenEditor(VCM::CString(L"text"), VCM::CString(L"other.txt"), VCM::CString(L"Other"));
    // Still the one frame from the first half, which stays open; no second one was made.
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1);
    auto* pInPlace = dynamic_cast<CEditor*>(tPerspective.GetDisplayIWnd());
    ASSERT_NE(pInPlace, nullptr) << "the editor replaces the display window";
    ASSERT_NE(pInPlace->GetTextEditorWnd(), nullptr);
    EXPECT_EQ(pInPlace->GetTextEditorWnd()->GetEditor()->GetText(), "text");
    // The id finds nothing, so the replaced window was destroyed and not just hidden behind the
    // editor.
    EXPECT_EQ(wxWindow::FindWindowById(nShownId), nullptr);
  });
}

TEST(PerspectiveGuiTest, TheDiffFloatsTitledWithItsHeaders)
{
  TEST::CGuiHome tHome;
  // Without streams the diff reads the versions from their paths.
  const std::string strLeft = tHome.GetPath() + "/left.txt";
  const std::string strRight = tHome.GetPath() + "/right.txt";
  // Each temporary stream is closed at the end of its statement, so both files are complete before
  // the diff reads them. Binary mode keeps the line ends as written on every platform.
  std::ofstream(strLeft, std::ios::binary) << "left\n";
  std::ofstream(strRight, std::ios::binary) << "right\n";
  // Capturing by reference is enough because the paths outlive the run.
  RunInFullClient([&] {
    CPanelPerspective tPerspective;
    TOptions().SetFloatWindowByDefault(TOptions::FLOAT_DIFF, true);
    CDiffHeaders tHeaders(VCM::CString(L"a.txt#3 - a.txt#4"), VCM::CString(L"#3"), VCM::CString(L"#4"));
    VDB::TMIMERecord tText;
    tText.Type = L"text/plain";
    tText.Flags = L"u";
    const VCM::CString strLeftPath(wxString::FromUTF8(strLeft));
    const VCM::CString strRightPath(wxString::FromUTF8(strRight));
    // The null arguments are the streams; each is followed by the path that is read in its place.
    tPerspective.DisplayDiffWindow(nullptr, nullptr, strLeftPath, nullptr, strRightPath, tText, tText, tHeaders);
    ASSERT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1);
    CFloatingFrame* pFrame = LastFloatingFrame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetTitle(), "a.txt#3 - a.txt#4");
    EXPECT_EQ(pFrame->GetDisplayIWnd(), nullptr) << "a diff is placed as a plain window";
    // As the diff is not a display window, the container's sizer is the way to reach it.
    ASSERT_EQ(pFrame->GetContainerPanel()->GetSizer()->GetItemCount(), 1u);
    // The cast of 0 is needed: a bare 0 would also match the GetItem overloads that take a window
    // or a sizer pointer.
    EXPECT_NE(dynamic_cast<CDiff*>(pFrame->GetContainerPanel()->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow()),
              nullptr);
    EXPECT_EQ(tPerspective.GetDisplayIWnd(), nullptr);

    TOptions().SetFloatWindowByDefault(TOptions::FLOAT_DIFF, false);
    tPerspective.DisplayDiffWindow(nullptr, nullptr, strLeftPath, nullptr, strRightPath, tText, tText, tHeaders);
    // The count of 1 is the frame from the first half, so the second diff opened none.
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 1) << "cleared, the diff is shown here";
    wxSizer* pSizer = tPerspective.GetContainerPanel()->GetSizer();
    // Fatal, because the sizer may not exist until something has been placed in the panel.
    ASSERT_NE(pSizer, nullptr);
    // One item only: the diff is the sole content of the panel.
    ASSERT_EQ(pSizer->GetItemCount(), 1u);
    EXPECT_NE(dynamic_cast<CDiff*>(pSizer->GetItem(static_cast<size_t>(0))->GetWindow()), nullptr);
  });
}

// ---- Toolbar -------------------------------------------------------------------------------------

TEST(PerspectiveGuiTest, TheToolbarGetsBackForwardAndUpOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CPanelPerspective tPerspective;
    wxToolBar* pToolBar = new wxToolBar(tPerspective.GetHost(), wxID_ANY);
    tPerspective.PopulateToolbar(pToolBar);
    // The second call must find the tools in place: 3 in all, not 6.
    tPerspective.PopulateToolbar(pToolBar);
    ASSERT_EQ(pToolBar->GetToolsCount(), 3u);
    const struct
    {
      int nId;
      const char* pszLabel;
      const char* pszHelp;
    } EXPECTED[] = {{20295, "Back (Alt+Left)", "Navigate backwards"},
                    {20296, "Forward (Alt+Right)", "Navigate forwards"},
                    {20297, "Up (Alt+Up)", "Navigate to parent folder"}};
    // Tools are fetched by position, so their order from left to right is checked along with their
    // ids.
    for (size_t i = 0; i < 3; ++i)
    {
      const wxToolBarToolBase* pTool = pToolBar->GetToolByPos(static_cast<int>(i));
      ASSERT_NE(pTool, nullptr);
      EXPECT_EQ(pTool->GetId(), EXPECTED[i].nId);
      EXPECT_EQ(pTool->GetLabel(), EXPECTED[i].pszLabel);
      EXPECT_EQ(pTool->GetShortHelp(), EXPECTED[i].pszHelp);
      // The same text serves as the tooltip and as the longer help.
      EXPECT_EQ(pTool->GetLongHelp(), EXPECTED[i].pszHelp);
      EXPECT_TRUE(pTool->GetNormalBitmap().IsOk());
      EXPECT_TRUE(pTool->GetDisabledBitmap().IsOk());
    }
  });
}

// ---- Floating frames outside the frame's perspective walks ---------------------------------------

TEST(PerspectiveGuiTest, FloatingFramesAreNeverSelectedCountedOrSteppedOnto)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxMenu* pView = MainFrame().GetViewMenu();
    // A menu item's enabled state is only as fresh as its last update, so the update handlers are
    // run before each reading.
    auto enabled = [&](int nId) {
      pView->UpdateUI(&MainFrame());
      return pView->IsEnabled(nId);
    };
    // On the heap because it is deleted midway, while it is the active perspective; tSecond lasts
    // to the end of the test.
    auto* pFirst = new TEST::CBarePerspective(PSP_REPOSITORY);
    // Made between the two others, so it lies between them in the order of registration and a step
    // from either could land on it.
    CFloatingFrame* pFloating = new CFloatingFrame(false);
    EXPECT_FALSE(enabled(20298)) << "one perspective and a floating frame are not two";
    TEST::CBarePerspective tSecond(PSP_ISSUES);
    EXPECT_TRUE(enabled(20298));
    // The floating frame is registered like the others, giving 3 in all, so leaving it out is the
    // work of each walk and not of the list.
    EXPECT_EQ(MainFrame().GetPerspectives().GetCount(), 3);

    MainFrame().SelectPerspective(CPerspectivePtr(pFirst), false);
    // From pFirst the steps go to tSecond, pFirst, tSecond, pFirst. Four steps go round twice and
    // pass the floating frame's place each time.
    for (int i = 0; i < 4; ++i)
    {
      wxCommandEvent tNext(wxEVT_MENU, 20299);
      MainFrame().GetEventHandler()->ProcessEvent(tNext);
      CPerspective* pExpected = i % 2 == 0 ? static_cast<CPerspective*>(&tSecond) : pFirst;
      EXPECT_EQ(MainFrame().GetActivePerspective().GetPerspective(), pExpected) << i;
    }
    MainFrame().SelectPerspective(CPerspectivePtr(pFirst), false);
    // The floating frame was registered after the first: the fallback
    // still passes over it.
    CFloatingFrame* pLater = new CFloatingFrame(false);
    // Deleting the active perspective makes the frame choose another. Of the three left,
    // pFloating, tSecond and pLater, the floating ones stand first and last, so neither a search
    // from the front nor one from the back may simply take the end entry.
    delete pFirst;
    EXPECT_EQ(MainFrame().GetActivePerspective(), CPerspectivePtr(&tSecond));
    // The floating frames are top-level windows that delete themselves at idle time, so they are
    // closed with Destroy() and not deleted.
    pLater->Destroy();
    pFloating->Destroy();
  });
}

} // namespace
} // namespace KOLVEX
