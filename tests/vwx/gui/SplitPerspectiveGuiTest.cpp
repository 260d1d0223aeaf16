// The split perspective on real windows: the sash restored once at the
// first usable width from what is stored (a table) and written back when
// the perspective goes, per application mode; the filter toolbar's tools
// and its filter bar; and no repository toolbar while the client is hosted.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "SplitPspFixture.h"
#include "VWXApplication.h"
#include "VWXDlgConfig.h"
#include "VWXFilterCtrl.h"
#include "VWXFrame.h"
#include "VWXSplitPspSplitter.h"
#include "VWXSplitPspTB.h"

#include <wx/sizer.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

using TEST::App;
using TEST::CHostFrame;
using TEST::CTestNotebookPsp;
using TEST::MainFrame;
using TEST::RunInFullClient;
using namespace VWX;

// Builds the settings key, so the name "Lowest" gives "Lowest Splitter Pos". The tests write and
// read through it, and it has to match the key the perspective uses, or a stored position would
// not be found.
VCM::CString SashKey(const wchar_t* pszName)
{
  return VCM::CString(pszName) + VCM::CString(L" Splitter Pos");
}

// Returns whether the key exists in the group, which lets a test tell a sash that was not written
// from one written with an odd value. Callers start nValue at -1 and look at the result first.
bool ReadSash(const wchar_t* pszGroup, const wchar_t* pszName, long& nValue)
{
  return CDlgConfig(VCM::CString(pszGroup), 0, 0).Read(SashKey(pszName), &nValue);
}

// The name doubles as the perspective's name and so as its key, which keeps the cases apart
// although they share one home. With bStored false, nStored is not used. nRestored serves two
// tests: the sash after the first layout, and the value written on closing before it.
struct TSashCase
{
  const wchar_t* pszName;
  bool bStored;
  long nStored;
  int nRestored;
};

// Both bounds are inclusive: 100 and 1000 are kept, while 99 and 1001 give 300. A value outside is
// replaced by the default and not moved to the nearer bound, so 1001 does not become 1000.
const TSashCase SASH_CASES[] = {
  {L"Zero", true, 0, 300},          {L"Ninety-nine", true, 99, 300}, {L"Above", true, 1001, 300},
  {L"Negative", true, -5, 300},     {L"None", false, 0, 300},        {L"Lowest", true, 100, 100},
  {L"Between", true, 450, 450},     {L"Highest", true, 1000, 1000},
};

// The case's position stored, its perspective in the host, not laid out yet.
CTestNotebookPsp* StartSashCase(CHostFrame& tHost, const TSashCase& tCase)
{
  // Storing comes before the perspective is built, so the position is there whenever it is read.
  // The "None" case writes nothing and leaves the key absent, which differs from a stored 0.
  if (tCase.bStored)
    CDlgConfig(VCM::CString(L"Main"), 0, 0).Write(SashKey(tCase.pszName), tCase.nStored);
  CTestNotebookPsp* pPsp =
    new CTestNotebookPsp(tHost.Get(), CReposNodePtr(), true, CPerspective::FILTER_TOOLBAR, tCase.pszName);
  tHost.Fill(pPsp);
  // Builds the splitter, so GetSplitter() can be used from here on; the first layout is still
  // pending.
  pPsp->RefreshWnd();
  return pPsp;
}

TEST(SplitPerspectiveGuiTest, TheStoredSashRestoresWithinItsBounds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    for (const TSashCase& tCase : SASH_CASES)
    {
      SCOPED_TRACE(wxString(tCase.pszName).utf8_string());
      CHostFrame tHost;
      CTestNotebookPsp* pPsp = StartSashCase(tHost, tCase);
      // The highest case puts the sash at 1000, which needs a panel wider than that to fit. The
      // host frame is 1100 wide by default.
      ASSERT_GE(pPsp->GetSize().GetWidth(), 1050);
      pPsp->OnSize();
      EXPECT_EQ(pPsp->GetSplitter()->GetSashPosition(), tCase.nRestored);
      EXPECT_FALSE(pPsp->IsFirstLayoutPending());
    }
  });
}

TEST(SplitPerspectiveGuiTest, RestoresOnceAtTheFirstWidthAbove50)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CDlgConfig(VCM::CString(L"Main"), 0, 0).Write(SashKey(L"Widths"), 450L);
    CHostFrame tHost;
    CTestNotebookPsp* pPsp =
      new CTestNotebookPsp(tHost.Get(), CReposNodePtr(), true, CPerspective::FILTER_TOOLBAR, L"Widths");
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    CSplitPspSplitter* pSplitter = pPsp->GetSplitter();
    // 50 is the last width that is too narrow and 51 the first that is accepted, so the pair pins
    // the limit from both sides.
    for (int nWidth : {30, 50})
    {
      pPsp->SetSize(nWidth, 600);
      pPsp->OnSize();
      EXPECT_TRUE(pPsp->IsFirstLayoutPending()) << nWidth;
    }
    pPsp->SetSize(51, 600);
    pPsp->OnSize();
    EXPECT_FALSE(pPsp->IsFirstLayoutPending()) << "restored at 51";
    // Gives the panel the host's full width again after the 51 pixels, so that a sash at 400 has
    // room.
    tHost.Get()->Layout();
    // 400 differs from the stored 450 and from the default 300, so a second restore in the OnSize
    // calls below would show.
    pSplitter->SetSashPosition(400, true);
    pPsp->OnSize();
    EXPECT_EQ(pSplitter->GetSashPosition(), 400) << "the user's sash stays";
    pPsp->SetSize(1000, 600);
    pPsp->OnSize();
    EXPECT_EQ(pSplitter->GetSashPosition(), 400);
  });
}

TEST(SplitPerspectiveGuiTest, TheDestructorWritesTheSashForTheApplicationMode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The GUI mode uses the group "Main", the other two "UIMain". The last sash, 50, lies below
    // the lowest position a restore accepts and is still expected in the settings unchanged.
    struct
    {
      CApplication::TAppMode nMode;
      const wchar_t* pszGroup;
      const wchar_t* pszOther;
      int nSash;
    } aModes[] = {{CApplication::APP_MODE_GUI, L"Main", L"UIMain", 350},
                  {CApplication::APP_MODE_HOSTED, L"UIMain", L"Main", 420},
                  {CApplication::APP_MODE_WS_MONITOR, L"UIMain", L"Main", 50}};
    int nCase = 0;
    for (const auto& tMode : aModes)
    {
      // A name for each case, such as "Mode 1", keeps the keys apart. With one shared name, the
      // value the first case leaves in "Main" would spoil the later checks that "Main" holds
      // nothing.
      const std::wstring strName = L"Mode " + std::to_wstring(nCase++);
      App().SetAppMode(tMode.nMode);
      {
        CHostFrame tHost;
        CTestNotebookPsp* pPsp = new CTestNotebookPsp(tHost.Get(), CReposNodePtr(), true,
                                                      CPerspective::FILTER_TOOLBAR, strName.c_str());
        tHost.Fill(pPsp);
        pPsp->RefreshWnd();
        // Ends the pending first layout. Without it the sash set on the next line would not count
        // as the user's, and the destructor would write the position it would have restored.
        pPsp->OnSize();
        pPsp->GetSplitter()->SetSashPosition(tMode.nSash, true);
      }
      // The mode is put back after the inner block has ended, because the host's destructor
      // destroys the perspective there, and the sash must be written under the mode being tested.
      App().SetAppMode(CApplication::APP_MODE_GUI);
      long nValue = -1;
      EXPECT_TRUE(ReadSash(tMode.pszGroup, strName.c_str(), nValue)) << tMode.pszGroup;
      EXPECT_EQ(nValue, tMode.nSash) << "written whatever its value";
      EXPECT_FALSE(ReadSash(tMode.pszOther, strName.c_str(), nValue)) << tMode.pszOther;
    }
    {
      CHostFrame tHost;
      // RefreshWnd is left out on purpose: the splitter does not exist yet when the host goes.
      new CTestNotebookPsp(tHost.Get(), CReposNodePtr(), true, CPerspective::FILTER_TOOLBAR, L"Never built");
    }
    long nValue = -1;
    EXPECT_FALSE(ReadSash(L"Main", L"Never built", nValue)) << "no splitter, nothing written";
  });
}

// Closed before it was ever laid out, the sash the toolkit placed meanwhile
// is not the user's: the stored one stays, or the default where none was.
TEST(SplitPerspectiveGuiTest, ClosedBeforeItsFirstLayoutItKeepsTheSashItWouldHaveRestored)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    for (const TSashCase& tCase : SASH_CASES)
    {
      SCOPED_TRACE(wxString(tCase.pszName).utf8_string());
      {
        CHostFrame tHost;
        CTestNotebookPsp* pPsp = StartSashCase(tHost, tCase);
        // 480 is none of the expected results, so if the destructor wrote the current sash, each
        // case would fail.
        pPsp->GetSplitter()->SetSashPosition(480, false);
        ASSERT_TRUE(pPsp->IsFirstLayoutPending());
      }
      long nValue = -1;
      // A value is expected even for "None", where nothing was stored: closing writes the default
      // 300. A stored value out of bounds is replaced too, so 99 reads back as 300.
      EXPECT_TRUE(ReadSash(L"Main", tCase.pszName, nValue));
      EXPECT_EQ(nValue, tCase.nRestored);
    }
  });
}

// Remembers whether the perspective already showed it when its filter was
// asked for.
class COrderNode : public TEST::CTestNode
{
public:
  using TEST::CTestNode::CTestNode;
  // Compares at the moment of the call, since afterwards the perspective has recorded the node and
  // the order can no longer be seen.
  VWX::CFilterObject* GetFilterObject(CPerspectivePtr perspective) override
  {
    ++nAsked;
    bShownFirst = perspective && perspective->GetDisplayNode() == CNodePtr(this);
    return TEST::CTestNode::GetFilterObject(perspective);
  }
  int nAsked = 0;
  // Starts as true so that a test expecting false fails if the filter was not asked for at all.
  bool bShownFirst = true;
};

TEST(SplitPerspectiveGuiTest, TheFilterBarComesWithTheNodeOnDisplay)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Declared before the host, so the node on the stack is still there when the perspective is
    // destroyed.
    COrderNode tNode(L"n");
    CHostFrame tHost;
    CTestNotebookPsp* pPsp = new CTestNotebookPsp(tHost.Get());
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    CSplitPspTB* pToolBar = pPsp->GetFilterTB();
    ASSERT_NE(pToolBar, nullptr);
    EXPECT_EQ(pToolBar->GetFilterBar(), nullptr);
    const size_t nOwnTools = pToolBar->GetToolsCount();
    EXPECT_EQ(nOwnTools, 3u) << "Back, Forward and Up";

    pPsp->SetDisplayNode(CNodePtr(&tNode));
    CFilterCtrl* pBar = pToolBar->GetFilterBar();
    ASSERT_NE(pBar, nullptr);
    // The bar adds two tools, a stretchable space and the control itself. With three own tools at
    // positions 0 to 2, the space is at 3 and the bar at 4.
    ASSERT_EQ(pToolBar->GetToolsCount(), nOwnTools + 2);
    const wxToolBarToolBase* pLast = pToolBar->GetToolByPos(static_cast<int>(nOwnTools + 1));
    EXPECT_TRUE(pLast->IsControl());
    EXPECT_EQ(pLast->GetControl(), pBar);
    EXPECT_TRUE(pToolBar->GetToolByPos(static_cast<int>(nOwnTools))->IsStretchableSpace());
    EXPECT_EQ(tNode.nAsked, 1);
    EXPECT_FALSE(tNode.bShownFirst) << "the filter bar hears of the node before the base records it";
    EXPECT_EQ(pPsp->GetDisplayNode(), CNodePtr(&tNode));

    pPsp->SetDisplayNode(CNodePtr(&tNode));
    EXPECT_EQ(pToolBar->GetFilterBar(), pBar) << "made once";
    EXPECT_EQ(pToolBar->GetToolsCount(), nOwnTools + 2);

    // The weak reference becomes null if the bar is destroyed. Comparing pointers alone could be
    // fooled by a new bar at the same address.
    wxWeakRef<CFilterCtrl> bar(pBar);
    const int nAskedBefore = tNode.nAsked;
    pPsp->RefreshToolbar();
    EXPECT_EQ(pToolBar->GetFilterBar(), pBar) << "kept across the refill";
    EXPECT_EQ(bar.get(), pBar);
    ASSERT_EQ(pToolBar->GetToolsCount(), nOwnTools + 2);
    EXPECT_TRUE(pToolBar->GetToolByPos(static_cast<int>(nOwnTools))->IsStretchableSpace());
    EXPECT_EQ(pToolBar->GetToolByPos(static_cast<int>(nOwnTools + 1))->GetControl(), pBar)
      << "after the perspective's own tools";
    EXPECT_EQ(tNode.nAsked, nAskedBefore) << "still on the filter it was pointed at";
    pPsp->SetDisplayNode(CNodePtr());
  });
}

TEST(SplitPerspectiveGuiTest, HostedWithTheIdleTimerNoRepositoryToolbar)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The perspective does get a repository here, so a missing repository cannot be the reason for
    // the missing toolbar.
    TEST::CDetachedRepos tRepos;
    COrderNode tNode(L"n");
    MainFrame().StartIdleTimer();
    CHostFrame tHost;
    CTestNotebookPsp* pPsp = new CTestNotebookPsp(tHost.Get(), tRepos.Node());
    tHost.Fill(pPsp);
    pPsp->RefreshWnd();
    EXPECT_EQ(pPsp->GetReposTB(), nullptr);
    // With no toolbar above it, the controller is the first item in the panel's sizer.
    EXPECT_EQ(pPsp->GetCtrlerPanel()->GetSizer()->GetItem(static_cast<size_t>(0))->GetWindow(), pPsp->pCtrler);
    pPsp->SetDisplayNode(CNodePtr(&tNode));
    ASSERT_NE(pPsp->GetFilterTB()->GetFilterBar(), nullptr);
    pPsp->RefreshRepos();
    EXPECT_EQ(pPsp->GetReposTB(), nullptr);
    EXPECT_NE(pPsp->GetFilterTB()->GetFilterBar(), nullptr) << "only the filter toolbar is refilled, its bar kept";
    // Three own tools, the space and the bar.
    EXPECT_EQ(pPsp->GetFilterTB()->GetToolsCount(), 5u);
    pPsp->SetDisplayNode(CNodePtr());
    // The timer belongs to the main frame and not to this perspective, so the test stops what it
    // started.
    MainFrame().GetIdleTimer()->Stop();
  });
}

} // namespace
} // namespace KOLVEX
