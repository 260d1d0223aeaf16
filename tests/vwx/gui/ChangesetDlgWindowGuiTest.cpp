// The changeset window over the tests' own data variant, listing A's
// default local changeset (a.txt and dir/b.txt checked out): the three
// views and their settings, the bottom pane, the item-window dispatch, the
// keys and the data-event guard, closing with an edited description, the
// description control, faults while it is built, the filter bar, the save
// follow-ups and the temporary directory.

#include "PathExists.h"
#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "StderrCapture.h"
#include "TestNode.h"
#include "VCMTempDir.h"
#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXChangeItemNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgMessagePg.h"
#include "VWXChangesetDlgRefreshFactoryFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXToolkitSettings.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXConnectionNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXDiff.h"
#include "VWXFilterCtrl.h"
#include "VWXListView.h"
#include "VWXMappingNodeFactory.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/bookctrl.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char CHANGES[] = "demo:0x80";

// A's default changeset with a.txt and dir/b.txt checked out, listed.
CNodePtr EditedChangeset(TTwoUsers& t)
{
  EXPECT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
  EXPECT_TRUE(Edit(*t.wsA.GetObject(), L"dir/b.txt"));
  CCurrentChangesetNodePtr node = t.pFactoryA->GetCurrentChangesetNode(LocalChange(t));
  CNodePtr generic(static_cast<CNodePtr>(node));
  generic->Refresh(0, true, false);
  return generic;
}

CTestData* NewData(TTwoUsers& t, CNodePtr node, TChangesetDlgAction nAction = CHANGESET_DLG_AMEND,
                   const wchar_t* pszDescription = L"")
{
  return new CTestData(nAction, t.a.pServer->GetConnection(), node, pszDescription);
}

CListView& Items(CChangesetDlg& tDlg)
{
  CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
  WaitFor([&] { return !tItems.HasPendingWork(); });
  return tItems;
}

// The bottom pane settles at an idle turn after the selection.
wxWindow* SettledBottom(CChangesetDlg& tDlg, wxWindow* pExpected)
{
  WaitFor([&] { return tDlg.GetBottomWnd() == pExpected; });
  return tDlg.GetBottomWnd();
}

long Setting(CChangesetDlg& tDlg, const wchar_t* pszKey)
{
  return tDlg.GetConfig().Read(pszKey, -1L);
}

std::vector<bool> ViewTools(CChangesetDlg& tDlg)
{
  wxToolBar& tBar = *tDlg.GetToolbar();
  return {tBar.GetToolState(20266), tBar.GetToolState(20267), tBar.GetToolState(20268)};
}

size_t RowsStarting(const std::string& strStart)
{
  size_t n = 0;
  for (const std::string& strRow : LogPaneRows())
    n += strRow.compare(0, strStart.size(), strStart) == 0 ? 1 : 0;
  return n;
}

void SendCommand(wxWindow& tWnd, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&tWnd);
  tWnd.GetEventHandler()->ProcessEvent(tEvent);
}

class CCountingFunctor : public CChangesetDlgFunctor
{
public:
  ~CCountingFunctor() override { ++s_nGone; }
  void Implement() override {}
  static int s_nGone;
};
int CCountingFunctor::s_nGone = 0;

// A workspace factory that notes its refreshes.
class CRefreshNotingFactory : public CMappingNodeFactory
{
public:
  using CMappingNodeFactory::CMappingNodeFactory;
  void Refresh(bool bIdle) override { aRefreshes.push_back(bIdle); }
  std::vector<bool> aRefreshes;
};

} // namespace

// Details, items and contents: what each shows, the sash positions they
// keep and give back, the view remembered and the tools toggled.
TEST(ChangesetDlgWindowGuiTest, TheViewsShowTheirPanesAndKeepTheirSashes)
{
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CNodePtr node = EditedChangeset(t);
    {
      CDlgHost tHost;
      CTestData* pData = NewData(t, node);
      CChangesetDlg& tDlg = *tHost.Open(pData);
      EXPECT_EQ(tDlg.GetView(), CChangesetDlg::eViewContents) << "the default";
      EXPECT_EQ(ViewTools(tDlg), (std::vector<bool>{false, false, true}));
      tDlg.ChangeView(CChangesetDlg::eViewDetails);
      EXPECT_FALSE(tDlg.m_pSplitter->IsSplit());
      EXPECT_FALSE(tDlg.GetTopPane()->IsSplit());
      EXPECT_FALSE(tDlg.GetTopPane()->GetItemsView()->IsShown());
      EXPECT_EQ(ViewTools(tDlg), (std::vector<bool>{true, false, false}));
      const std::string strSettings = DialogSettingsText();
      const size_t nGroup = strSettings.find("[Dlgs/Changeset]");
      ASSERT_NE(nGroup, std::string::npos) << strSettings;
      EXPECT_NE(strSettings.find("view=1", nGroup), std::string::npos) << strSettings;
    }
    {
      // Reopened in the details view: no item window is asked for.
      CDlgHost tHost;
      CTestData* pData = NewData(t, node);
      CChangesetDlg& tDlg = *tHost.Open(pData);
      EXPECT_EQ(tDlg.GetView(), CChangesetDlg::eViewDetails);
      EXPECT_FALSE(tDlg.m_pSplitter->IsSplit());
      EXPECT_FALSE(tDlg.GetTopPane()->IsSplit());
      Items(tDlg);
      EXPECT_TRUE(WaitFor([&] { return static_cast<CNode*>(tDlg.GetSelectedNode()) != nullptr; }));
      EXPECT_EQ(pData->nItemWindowRequests, 0);

      tDlg.ChangeView(CChangesetDlg::eViewItems);
      EXPECT_TRUE(tDlg.GetTopPane()->IsSplit());
      EXPECT_FALSE(tDlg.m_pSplitter->IsSplit());
      EXPECT_TRUE(WaitFor([&] { return tDlg.GetTopPane()->GetSashPosition() == 400; }))
        << tDlg.GetTopPane()->GetSashPosition();
      EXPECT_EQ(ViewTools(tDlg), (std::vector<bool>{false, true, false}));

      tDlg.ChangeView(CChangesetDlg::eViewContents);
      EXPECT_TRUE(tDlg.m_pSplitter->IsSplit());
      EXPECT_TRUE(WaitFor([&] { return tDlg.m_pSplitter->GetSashPosition() == 300; }))
        << tDlg.m_pSplitter->GetSashPosition();
      EXPECT_EQ(pData->nItemWindowRequests, 1) << "the selected item, shown at once";
      EXPECT_EQ(tDlg.GetBottomWnd()->GetName().utf8_string(), "item" + std::to_string(
        CChangeItemNode::FindChangeItem(tDlg.GetSelectedNode())->nItem));

      tDlg.m_pSplitter->SetSashPosition(250);
      tDlg.ChangeView(CChangesetDlg::eViewItems);
      EXPECT_EQ(Setting(tDlg, L"contents sash pos"), 250);
      tDlg.GetTopPane()->SetSashPosition(350);
      tDlg.ChangeView(CChangesetDlg::eViewDetails);
      EXPECT_EQ(Setting(tDlg, L"items sash pos"), 350);
      tDlg.ChangeView(CChangesetDlg::eViewContents);
      EXPECT_TRUE(WaitFor([&] {
        return tDlg.m_pSplitter->GetSashPosition() == 250 && tDlg.GetTopPane()->GetSashPosition() == 350;
      })) << tDlg.m_pSplitter->GetSashPosition() << " " << tDlg.GetTopPane()->GetSashPosition();
      EXPECT_EQ(Setting(tDlg, L"view"), 3);
    }
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// The contents view shows the selected item's window; the same row again
// changes nothing; a cleared selection puts the empty window back; the
// workspace's own data shows the empty window for every item.
TEST(ChangesetDlgWindowGuiTest, TheBottomPaneFollowsTheSelection)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CNodePtr node = EditedChangeset(t);
    {
      CDlgHost tHost;
      CTestData* pData = NewData(t, node);
      CChangesetDlg& tDlg = *tHost.Open(pData);
      CListView& tItems = Items(tDlg);
      ASSERT_EQ(SelectedRow(tItems), "a.txt");
      ASSERT_TRUE(WaitFor([&] { return tDlg.GetBottomWnd() != pData->GetNullWnd(); }));
      wxWindow* pShown = tDlg.GetBottomWnd();
      EXPECT_TRUE(pShown->IsShown());
      EXPECT_EQ(tDlg.m_pSplitter->GetWindow2(), pShown);
      const int nRequests = pData->nItemWindowRequests;

      tDlg.OnSingleItemSelected(tDlg.GetSelectedNode(), false);
      EXPECT_EQ(pData->nItemWindowRequests, nRequests);
      EXPECT_EQ(tDlg.GetBottomWnd(), pShown);

      tItems.SetItemState(tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0, wxLIST_STATE_SELECTED);
      ASSERT_TRUE(SelectRow(tItems, "dir/b.txt"));
      EXPECT_EQ(SelectedRow(tItems), "dir/b.txt");
      EXPECT_TRUE(WaitFor([&] { return tDlg.GetBottomWnd() != pShown && tDlg.GetBottomWnd() != pData->GetNullWnd(); }));
      EXPECT_FALSE(pShown->IsShown());

      const long nRow = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
      tItems.SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
      EXPECT_EQ(SettledBottom(tDlg, pData->GetNullWnd()), pData->GetNullWnd());
      EXPECT_EQ(tDlg.m_pSplitter->GetWindow2(), pData->GetNullWnd());
      EXPECT_EQ(static_cast<CNode*>(tDlg.GetSelectedNode()), nullptr);
    }
    {
      CDlgHost tHost;
      CChangesetDlgWorkspaceData* pData = WorkspaceData(t, CHANGESET_DLG_SUBMIT);
      CChangesetDlg& tDlg = *tHost.Open(pData);
      Items(tDlg);
      ASSERT_TRUE(WaitFor([&] { return static_cast<CNode*>(tDlg.GetSelectedNode()) != nullptr; }));
      // The checked-out a.txt shows its diff.
      EXPECT_TRUE(WaitFor([&] { return dynamic_cast<CDiff*>(tDlg.GetBottomWnd()) != nullptr; }));
    }
  });
}

// A list merged over idle turns (as a long one is) gets its first row
// selected when the merge ends, not before.
TEST(ChangesetDlgWindowGuiTest, ALongListSelectsItsFirstRowOnceMerged)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    const int ROWS = 200;
    std::vector<std::unique_ptr<CTestNode>> aChildren;
    std::vector<CNode*> aPointers;
    for (int i = 0; i < ROWS; ++i)
    {
      aChildren.emplace_back(new CTestNode(wxString::Format(L"row %03d", i).wc_str()));
      aPointers.push_back(aChildren.back().get());
    }
    CTestNode tParent(L"parent");
    tParent.SetColumns({L"Name"});
    tParent.Populate(aPointers);
    CDlgHost tHost;
    // Every step of the merge the least there is: it spans many idle turns.
    CChangesetDlgTopPane::SetItemsStepTime(0);
    CChangesetDlg* pDlg = new CChangesetDlg(nullptr, CPerspectivePtr(&tHost.Perspective()),
                                            NewData(t, CNodePtr(&tParent)));
    CChangesetDlgTopPane::SetItemsStepTime(-1);
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(tItems.HasPendingWork());
    EXPECT_EQ(tItems.GetSelectedItemCount(), 0);
    EXPECT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetSelectedItemCount() == 1; }));
    EXPECT_EQ(tItems.GetItemCount(), ROWS);
    EXPECT_EQ(SelectedRow(tItems), "row 000");
    pDlg->Destroy();
  });
}

// The window of a change item by its type, and why there is none.
TEST(ChangesetDlgWindowGuiTest, TheItemWindowDependsOnTheItemsType)
{
  struct TCase
  {
    uint16_t nType;
    bool bFileOptions;
    const char* pszThrowIn;
    bool bItemWindow;
    const char* pszRow;
  };
  const TCase aCases[] = {
    {VRO::TChangeItem::TYPE_EDIT, true, "", true, nullptr},
    {VRO::TChangeItem::TYPE_ADD_FOLDER, true, "", false, nullptr},
    {VRO::TChangeItem::TYPE_DELETE_FOLDER, true, "", false, nullptr},
    {7, true, "", false, "Unsupported change item type 7"},
    {VRO::TChangeItem::TYPE_EDIT, true, "item", false, "Failed to display change item - boom"},
    {VRO::TChangeItem::TYPE_ADD, false, "", false, nullptr},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    CDlgHost tHost;
    CTestData* pData = NewData(t, CNodePtr());
    tHost.Open(pData);
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(std::to_string(tCase.nType) + " " + tCase.pszThrowIn);
      pData->bFileOptions = tCase.bFileOptions;
      pData->strThrowIn = tCase.pszThrowIn;
      const size_t nRows = LogPaneRows().size();
      VRO::TChangeItem item;
      item.nItem = 41;
      item.nType = tCase.nType;
      wxWindow* pWnd = pData->CreateWindowFromChangeItem(item);
      EXPECT_EQ(pWnd != pData->GetNullWnd(), tCase.bItemWindow);
      EXPECT_NE(pWnd, nullptr);
      if (tCase.pszRow != nullptr)
      {
        EXPECT_TRUE(WaitFor([&] { return RowsStarting(tCase.pszRow) == 1; }))
          << ::testing::PrintToString(LogPaneRows());
      }
      else
      {
        EXPECT_EQ(LogPaneRows().size(), nRows);
      }
    }
  });
}

// Escape closes the empty window's tab; the window's keys follow the
// bottom window's own; an update of a command no handler takes is off,
// and off while an event is with the data.
TEST(ChangesetDlgWindowGuiTest, KeysAndTheDataEventGuard)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CNodePtr node = EditedChangeset(t);
    CDlgHost tHost;
    CTestData* pData = NewData(t, node);
    CChangesetDlg& tDlg = *tHost.Open(pData);
    Items(tDlg);
    ASSERT_TRUE(WaitFor([&] { return tDlg.GetBottomWnd() != pData->GetNullWnd(); }));
    const std::vector<wxAcceleratorEntry>& aKeys = tDlg.GetAccelEntries();
    ASSERT_EQ(aKeys.size(), 3u);
    EXPECT_EQ(aKeys[0].GetKeyCode(), WXK_F5);
    EXPECT_EQ(aKeys[0].GetCommand(), 20300);
    EXPECT_EQ(aKeys[1].GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(aKeys[1].GetKeyCode(), 'S');
    EXPECT_EQ(aKeys[1].GetCommand(), 20105);
    EXPECT_EQ(aKeys[2].GetKeyCode(), 'B');
    EXPECT_EQ(aKeys[2].GetCommand(), 20115);

    {
      pData->bProcessAnswer = false;
      wxUpdateUIEvent tUpdate(20200);
      tUpdate.SetEventObject(&tDlg);
      tDlg.GetEventHandler()->ProcessEvent(tUpdate);
      EXPECT_TRUE(tUpdate.GetSetEnabled());
      EXPECT_FALSE(tUpdate.GetEnabled());
    }
    {
      pData->bProcessAnswer = true;
      wxUpdateUIEvent tUpdate(20200);
      tUpdate.SetEventObject(&tDlg);
      tDlg.GetEventHandler()->ProcessEvent(tUpdate);
      EXPECT_FALSE(tUpdate.GetSetEnabled()) << "left to the data, which took it";
    }
    pData->aProcessed.clear();
    SendCommand(tDlg, 20201);
    EXPECT_EQ(pData->aProcessed, (std::vector<int>{20201})) << "the inner update never reaches the data";
    EXPECT_TRUE(pData->bInnerUpdateMade);
    EXPECT_FALSE(pData->bInnerUpdateEnabled);

    tDlg.ChangeView(CChangesetDlg::eViewItems);
    const std::vector<wxAcceleratorEntry>& aEmpty = tDlg.GetAccelEntries();
    ASSERT_EQ(aEmpty.size(), 2u) << "the empty window has no keys of its own";
    EXPECT_EQ(aEmpty[0].GetCommand(), 20105);

    // The empty window's Escape runs the close command.
    SendCommand(*pData->GetNullWnd(), 20107);
    EXPECT_TRUE(WaitFor([&] { return tHost.Dlg() == nullptr; }));
  });
}

// Closing with the description edited: the question and each answer, the
// veto of the close box, and navigation away that cannot be vetoed.
TEST(ChangesetDlgWindowGuiTest, ClosingWithAnEditedDescriptionAsks)
{
  struct TCase
  {
    const char* pszName;
    bool bVeto;
    bool bNavigate;
    int nAnswer;
    bool bSaveAnswer;
    bool bClosed;
    std::vector<std::string> aSaved;
    size_t nQuestions;
  };
  const std::vector<TCase> aCases = {
    {"No", false, false, wxID_NO, true, true, {}, 1},
    {"Yes, saved", false, false, wxID_YES, true, true, {"edited"}, 1},
    {"Yes, refused", false, false, wxID_YES, false, false, {"edited"}, 1},
    {"navigation away", false, true, wxID_NO, true, true, {}, 1},
    {"vetoed", true, false, wxID_NO, true, false, {}, 0},
    {"vetoed, navigation away", true, true, wxID_NO, true, true, {}, 1},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      CDlgHost tHost;
      CTestData* pData = NewData(t, CNodePtr());
      pData->bVeto = tCase.bVeto;
      pData->bSaveAnswer = tCase.bSaveAnswer;
      CChangesetDlg& tDlg = *tHost.Open(pData);
      tDlg.GetTopPane()->GetDescriptionCtrl()->SetValue(L"edited");
      ASSERT_TRUE(tDlg.IsDescriptionDirty());
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().nMessageBoxAnswer = tCase.nAnswer;
      bool bClosed = true;
      if (tCase.bNavigate)
        tDlg.OnNavigateAway(false);
      else
        bClosed = tDlg.Close(false);
      EXPECT_EQ(bClosed, tCase.bClosed);
      EXPECT_EQ(pData->aSaved, tCase.aSaved);
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), tCase.nQuestions);
      if (tCase.nQuestions != 0)
      {
        EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Do you want to save the description?");
      }
      EXPECT_EQ(tDlg.IsDescriptionDirty(), !tCase.bClosed);
      if (!tCase.bClosed && !tCase.bVeto)
      {
        // Still edited: the next close asks again.
        CProbe::Record().nMessageBoxAnswer = wxID_NO;
        EXPECT_TRUE(tDlg.Close(false));
        EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), 2u);
      }
      CProbe::Record().nMessageBoxAnswer = 5100;
    }
  });
}

// Save stores an edited description and clears the mark only when the
// store took it; white space alone is no description.
TEST(ChangesetDlgWindowGuiTest, SaveKeepsTheEditedMarkWhenTheStoreRefuses)
{
  struct TCase
  {
    const wchar_t* pszText;
    bool bSaveAnswer;
    std::vector<std::string> aSaved;
    bool bDirtyAfter;
    std::vector<std::string> aMessages;
  };
  const std::vector<TCase> aCases = {
    {L"fixed it", true, {"fixed it"}, false, {}},
    {L"fixed it", false, {"fixed it"}, true, {}},
    {L"  \n\t", true, {}, true, {"You must specify a description"}},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(VCM::CString(tCase.pszText).utf8_string() + (tCase.bSaveAnswer ? " taken" : " refused"));
      CDlgHost tHost;
      CTestData* pData = NewData(t, CNodePtr());
      pData->bSaveAnswer = tCase.bSaveAnswer;
      CChangesetDlg& tDlg = *tHost.Open(pData);
      tDlg.GetTopPane()->GetDescriptionCtrl()->SetValue(tCase.pszText);
      CProbe::Record().aMessageBoxes.clear();
      SendCommand(tDlg, 20105);
      EXPECT_EQ(pData->aSaved, tCase.aSaved);
      EXPECT_EQ(tDlg.IsDescriptionDirty(), tCase.bDirtyAfter);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, tCase.aMessages);
    }
  });
}

// The prompt: selected whole on a click or a focus once both buttons are
// up, replaced by the first key, never back once emptied; a real
// description is never selected on a click.
TEST(ChangesetDlgWindowGuiTest, TheDescriptionPromptIsSelectedWholeAndReplaced)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    {
      CDlgHost tHost;
      CChangesetDlg& tDlg = *tHost.Open(NewData(t, CNodePtr()));
      CChangesetDlgDescriptionCtrl& tText = *tDlg.GetTopPane()->GetDescriptionCtrl();
      const long nPrompt = static_cast<long>(wxString(CChangesetDlgDescriptionCtrl::PROMPT).length());
      EXPECT_EQ(tText.GetValue(), CChangesetDlgDescriptionCtrl::PROMPT);
      EXPECT_TRUE(tText.m_bNeedDescription);
      EXPECT_FALSE(tText.m_bDirty);
      VCM::CString strOut;
      EXPECT_FALSE(tDlg.GetDescription(strOut));

      // A button held over the text: the control waits until it is up.
      // The focus the shown window gave the text has selected the prompt
      // first.
      tText.SetFocus();
      ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == &tText && !tText.m_bSelectAllPending; }));
      tText.SetInsertionPoint(0);
      long nFrom = -1, nTo = -1;
      tText.GetSelection(&nFrom, &nTo);
      ASSERT_EQ(nFrom, nTo);
      wxUIActionSimulator& tInput = Input();
      const wxPoint tCentre = tText.GetScreenRect().GetPosition() + wxPoint(20, 10);
      tInput.MouseMove(tCentre);
      ASSERT_TRUE(WaitFor([&] { return wxFindWindowAtPoint(tCentre) == &tText; }));
      tInput.MouseDown();
      ASSERT_TRUE(WaitFor([&] { return wxGetMouseState().LeftIsDown(); }));
      ASSERT_TRUE(WaitFor([&] { return tText.m_bSelectAllPending; }));
      for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
      EXPECT_TRUE(tText.m_bSelectAllPending) << "the control waits while the button is down";
      tInput.MouseUp();
      EXPECT_TRUE(WaitFor([&] {
        tText.GetSelection(&nFrom, &nTo);
        return nFrom == 0 && nTo == nPrompt;
      })) << nFrom << "-" << nTo;

      tText.WriteText(L"x");
      EXPECT_EQ(tText.GetValue(), L"x");
      EXPECT_TRUE(tText.m_bDirty);
      EXPECT_FALSE(tText.m_bNeedDescription);
      EXPECT_TRUE(tDlg.GetDescription(strOut));

      // Emptied by hand: no prompt, and Save still wants a description.
      tText.Clear();
      EXPECT_EQ(tText.GetValue(), L"");
      EXPECT_FALSE(tText.m_bNeedDescription);
      tText.m_bSelectAllPending = false;
      wxFocusEvent tFocus(wxEVT_SET_FOCUS, tText.GetId());
      tFocus.SetEventObject(&tText);
      tText.GetEventHandler()->ProcessEvent(tFocus);
      EXPECT_FALSE(tText.m_bSelectAllPending) << "no prompt to select";
      CProbe::Record().aMessageBoxes.clear();
      SendCommand(tDlg, 20105);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{"You must specify a description"}));
    }
    {
      // Focus into the prompt (as Tab gives it) selects it at an idle turn.
      CDlgHost tHost;
      CChangesetDlg& tDlg = *tHost.Open(NewData(t, CNodePtr()));
      CChangesetDlgDescriptionCtrl& tText = *tDlg.GetTopPane()->GetDescriptionCtrl();
      tText.SetInsertionPoint(0);
      wxFocusEvent tFocus(wxEVT_SET_FOCUS, tText.GetId());
      tFocus.SetEventObject(&tText);
      tText.GetEventHandler()->ProcessEvent(tFocus);
      long nFrom = -1, nTo = -1;
      EXPECT_TRUE(WaitFor([&] {
        tText.GetSelection(&nFrom, &nTo);
        return nFrom == 0 && nTo == static_cast<long>(tText.GetValue().length());
      })) << nFrom << "-" << nTo;
    }
    {
      // A real description: a click selects nothing.
      CDlgHost tHost;
      CChangesetDlg& tDlg = *tHost.Open(NewData(t, CNodePtr(), CHANGESET_DLG_AMEND, L"real text"));
      CChangesetDlgDescriptionCtrl& tText = *tDlg.GetTopPane()->GetDescriptionCtrl();
      EXPECT_EQ(tText.GetValue(), L"real text");
      EXPECT_FALSE(tText.m_bDirty);
      EXPECT_FALSE(tText.m_bNeedDescription);
      tText.SetInsertionPoint(0);
      wxMouseEvent tClick(wxEVT_LEFT_DOWN);
      tClick.SetEventObject(&tText);
      tText.GetEventHandler()->ProcessEvent(tClick);
      EXPECT_FALSE(tText.m_bSelectAllPending);
      for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
      long nFrom = -1, nTo = -1;
      tText.GetSelection(&nFrom, &nTo);
      EXPECT_EQ(nFrom, nTo);
    }
  });
}

// A real button held on the prompt, with or without the prompt already
// selected by the focus, with or without a drag, or held on the second press
// of a double click: nothing of the text is
// selected until the button is up, then the prompt is selected whole.
TEST(ChangesetDlgWindowGuiTest, AButtonHeldOnThePromptSelectsNothingUntilItIsUp)
{
  struct TCase
  {
    const char* pszName;
    bool bSelectedBefore;
    bool bDrag;
    // The button held is the second press of a double click.
    bool bDouble;
  };
  const TCase aCases[] = {
    {"a press", false, false, false},
    {"a press into the selected prompt", true, false, false},
    {"a drag over the prompt", false, true, false},
    {"a drag over the selected prompt", true, true, false},
    {"a double click held", false, false, true},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      CDlgHost tHost;
      CChangesetDlg& tDlg = *tHost.Open(NewData(t, CNodePtr()));
      CChangesetDlgDescriptionCtrl& tText = *tDlg.GetTopPane()->GetDescriptionCtrl();
      const long nPrompt = static_cast<long>(wxString(CChangesetDlgDescriptionCtrl::PROMPT).length());
      // The focus selects the prompt first: the host frame is made the
      // active one, which a frame shown after another is not by itself.
      tHost.Frame().Raise();
      tText.SetFocus();
      long nFrom = -1, nTo = -1;
      ASSERT_TRUE(WaitFor([&] {
        tText.GetSelection(&nFrom, &nTo);
        return tText.HasFocus() && !tText.m_bSelectAllPending && nFrom == 0 && nTo == nPrompt;
      })) << nFrom << "-" << nTo;
      if (!tCase.bSelectedBefore)
        tText.SetInsertionPoint(nPrompt);
      tText.GetSelection(&nFrom, &nTo);
      ASSERT_EQ(nTo - nFrom, tCase.bSelectedBefore ? nPrompt : 0);

      wxUIActionSimulator& tInput = Input();
      const wxPoint tStart = tText.GetScreenRect().GetPosition() + wxPoint(20, 10);
      tInput.MouseMove(tStart);
      ASSERT_TRUE(WaitFor([&] { return wxFindWindowAtPoint(tStart) == &tText; }));
      if (tCase.bDouble)
      {
        tInput.MouseDown();
        tInput.MouseUp();
      }
      tInput.MouseDown();
      ASSERT_TRUE(WaitFor([&] { return wxGetMouseState().LeftIsDown() && tText.m_bSelectAllPending; }));
      if (tCase.bDrag)
      {
        const wxPoint tEnd = tStart + wxPoint(120, 0);
        tInput.MouseMove(tEnd);
        ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == tEnd; }));
      }
      // Whatever the toolkit would do with the held button has had its
      // turns.
      const auto tSettled = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      WaitFor([&] { return std::chrono::steady_clock::now() > tSettled; });
      tText.GetSelection(&nFrom, &nTo);
      EXPECT_EQ(nFrom, nTo) << "selected while the button is held: " << nFrom << "-" << nTo;
      EXPECT_TRUE(tText.m_bSelectAllPending);
      EXPECT_EQ(wxWindow::FindFocus(), &tText);

      tInput.MouseUp();
      EXPECT_TRUE(WaitFor([&] {
        tText.GetSelection(&nFrom, &nTo);
        return !wxGetMouseState().LeftIsDown() && nFrom == 0 && nTo == nPrompt;
      })) << nFrom << "-" << nTo;
      EXPECT_EQ(tText.GetValue(), CChangesetDlgDescriptionCtrl::PROMPT) << "the drag moved nothing";
      EXPECT_TRUE(tText.m_bNeedDescription);
    }
  });
}

// A fault of the core while the window is built: one error row, and a
// whole window with an empty item list that closes.
TEST(ChangesetDlgWindowGuiTest, AFaultWhileBuildingLeavesAWholeEmptyWindow)
{
  struct TCase
  {
    const char* pszThrowIn;
    const char* pszRow;
  };
  const TCase aCases[] = {
    {"initialise", "the start failed"},
    {"node", "the node failed"},
    {"general", "the general page failed"},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    CNodePtr node = EditedChangeset(t);
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszThrowIn);
      CDlgHost tHost;
      CTestData* pData = NewData(t, tCase.pszThrowIn == std::string("node") ? node : CNodePtr());
      pData->strThrowIn = tCase.pszThrowIn;
      CChangesetDlg* pDlg = nullptr;
      EXPECT_NO_THROW(pDlg = tHost.Open(pData));
      ASSERT_NE(pDlg, nullptr);
      EXPECT_TRUE(WaitFor([&] { return RowsStarting(tCase.pszRow) == 1; })) << ::testing::PrintToString(LogPaneRows());
      EXPECT_TRUE(pDlg->IsShownOnScreen());
      EXPECT_EQ(pDlg->GetTopPane()->GetItemsView()->GetItemCount(), 0);
      EXPECT_NE(pDlg->GetTopPane()->GetDescriptionCtrl(), nullptr);
      EXPECT_TRUE(pDlg->PerspectiveClose());
      EXPECT_EQ(tHost.Dlg(), nullptr);
    }
  });
}

// The filter bar stands at the toolbar's right end, hides when the window
// is narrower than the tools and comes back when widened.
TEST(ChangesetDlgWindowGuiTest, TheFilterBarStandsAtTheToolbarsRightEnd)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CNodePtr node = EditedChangeset(t);
    CDlgHost tHost;
    CChangesetDlg& tDlg = *tHost.Open(NewData(t, node));
    CFilterCtrl& tFilter = *tDlg.GetFilterCtrl();
    wxToolBar& tBar = *tDlg.GetToolbar();
    EXPECT_TRUE(WaitFor([&] { return tFilter.IsShown(); }));
    EXPECT_EQ(tFilter.GetPosition().x, tBar.GetSize().x - tFilter.GetSize().x - 10);
    EXPECT_NE(tFilter.GetFilter(), nullptr) << "attached to the item list's node";

    // Typed into: at the bar's next tick the list keeps the rows that match.
    CListView& tItems = Items(tDlg);
    ASSERT_EQ(tItems.GetItemCount(), 2);
    tFilter.SetValue(L"b.txt");
    wxTimerEvent tTick(tFilter.GetApplyTimer());
    tFilter.ProcessWindowEvent(tTick);
    EXPECT_TRUE(WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() == 1; }))
      << tItems.GetItemCount();
    EXPECT_EQ(tItems.GetItemText(0).utf8_string(), "dir/b.txt");

    tHost.Frame().SetSize(wxSize(tFilter.GetSize().x + 40, 500));
    EXPECT_TRUE(WaitFor([&] { return !tFilter.IsShown(); })) << tBar.GetSize().x;
    tHost.Frame().SetSize(wxSize(900, 700));
    EXPECT_TRUE(WaitFor([&] { return tFilter.IsShown(); }));
    EXPECT_TRUE(WaitFor([&] { return tFilter.GetPosition().x == tBar.GetSize().x - tFilter.GetSize().x - 10; }));
  });
}

// However narrow the window (down to the window's least width), the
// notebook beside the item list keeps the least width the toolkit can lay
// its tab row out at, and the list gets what is left beside it, without
// overlapping it, still no narrower than its scroll bar needs.
TEST(ChangesetDlgWindowGuiTest, TheNotebookKeepsTheWidthOfItsTabsInANarrowWindow)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CDlgHost tHost;
    CChangesetDlgTopPane& tPane = *tHost.Open(NewData(t, EditedChangeset(t)))->GetTopPane();
    ASSERT_TRUE(tPane.IsSplit());
    wxWindow& tBook = *tPane.GetNotebook();
    wxWindow& tList = *tPane.GetItemsView();
    for (int nWidth : {220, 200, 330, 900})
    {
      SCOPED_TRACE(nWidth);
      tHost.Frame().SetSize(wxSize(nWidth, 600));
      ASSERT_TRUE(WaitFor([&] { return tPane.GetSize().x <= nWidth; })) << tPane.GetSize().x;
      EXPECT_GE(tBook.GetSize().x, VWX::CToolkitSettings::LeastWidth(tBook));
      EXPECT_GE(tList.GetSize().x, VWX::CToolkitSettings::LeastWidth(tList));
      EXPECT_GE(tList.GetPosition().x, tBook.GetPosition().x + tBook.GetSize().x);
      EXPECT_GE(tList.GetSize().x, 0);
    }
    EXPECT_GT(tList.GetSize().x, 0) << "the list is there again once the window is wide";
  });
}

// The message page shows one of its five pages, nothing for another
// value, and replaces what it showed.
TEST(ChangesetDlgWindowGuiTest, TheMessagePageShowsOneOfItsFivePages)
{
  struct TCase
  {
    int nType;
    std::vector<std::string> aLines;
  };
  const std::vector<TCase> aCases = {
    {0, {"There is a conflict with the selected binary file", "Right-click the file and use the 'Resolve' menu to:",
         "Interactively merge the files using an external binary merge tool"}},
    {1, {"You are editing a file which has been deleted", "Checkin the edit to create a local revision.",
         "In the File History dialog checkout to the previous revisions."}},
    {2, {"This file has already been deleted", "Please revert the delete to resolve the conflict."}},
    {3, {"You are deleting a file which has been edited", "Delete the file again."}},
    {4, {"There is a conflict with the selected item", "You must revert the change to resolve the conflict."}},
    {5, {}},
    {-1, {}},
  };
  RunInFullClient([&] {
    CDlgHost tHost;
    CChangesetDlgMessagePg* pPage = new CChangesetDlgMessagePg(&tHost.Frame());
    EXPECT_EQ(pPage->GetName(), L"htmlWindow");
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.nType);
      pPage->SetMessage(static_cast<CChangesetDlgMessagePg::TMessageType>(tCase.nType));
      const std::string strText = pPage->ToText().utf8_string();
      for (const std::string& strLine : tCase.aLines)
        EXPECT_NE(strText.find(strLine), std::string::npos) << strText;
      if (tCase.aLines.empty())
      {
        EXPECT_EQ(strText.find_first_not_of(" \n"), std::string::npos) << strText;
      }
      if (tCase.nType != 0)
      {
        EXPECT_EQ(strText.find("binary file"), std::string::npos) << "the first page was replaced";
      }
    }
  });
}

// A second save functor deletes the first, null the current one; the
// workspace follow-up refreshes its factory, and without one nothing.
TEST(ChangesetDlgWindowGuiTest, TheSaveFunctorsAreOwnedAndTheRefreshReachesTheFactory)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CCountingFunctor::s_nGone = 0;
    {
      CTestData tData(CHANGESET_DLG_AMEND);
      tData.SetSaveFunctor(new CCountingFunctor);
      tData.SetSaveFunctor(new CCountingFunctor);
      EXPECT_EQ(CCountingFunctor::s_nGone, 1);
      tData.SetSaveFunctor(nullptr);
      EXPECT_EQ(CCountingFunctor::s_nGone, 2);
      tData.SetSaveFunctor(new CCountingFunctor);
    }
    EXPECT_EQ(CCountingFunctor::s_nGone, 3) << "the data deletes the one it holds";

    CRefreshNotingFactory tFactory(t.a.pFactory, t.pFactoryA->GetWorkspace());
    CChangesetDlgRefreshFactoryFunctor tRefresh;
    tRefresh.Implement();
    EXPECT_TRUE(tFactory.aRefreshes.empty());
    tRefresh.m_pFactory = &tFactory;
    tRefresh.Implement();
    EXPECT_EQ(tFactory.aRefreshes, (std::vector<bool>{true}));
  });
}

// Each window has a directory of its own inside the process's temporary
// directory, removed with the window without following a link out.
TEST(ChangesetDlgWindowGuiTest, EachWindowHasATemporaryDirectoryOfItsOwn)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    const std::string strOutside = t.strFolderA + "/outside.txt";
    WriteFile(strOutside, "keep me\n");
    const std::string strProcess = wxGetApp().GetTempDirPath().utf8_string();
    std::string strFirst;
    {
      CDlgHost tHost;
      CTestData* pData = NewData(t, CNodePtr());
      tHost.Open(pData);
      strFirst = pData->GetTempDir().GetPath().utf8_string();
      const std::string strStem = strProcess + (strProcess.back() == '/' ? "" : "/") + "Changeset-";
      EXPECT_EQ(strFirst.compare(0, strStem.size(), strStem), 0) << strFirst;
      EXPECT_TRUE(TEST::PathExists(strFirst));
      {
        CDlgHost tSecond;
        CTestData* pSecond = NewData(t, CNodePtr());
        tSecond.Open(pSecond);
        EXPECT_NE(pSecond->GetTempDir().GetPath().utf8_string(), strFirst);
        EXPECT_TRUE(TEST::PathExists(pSecond->GetTempDir().GetPath().utf8_string()));
      }
      ASSERT_EQ(::symlink(strOutside.c_str(), (strFirst + "/link.txt").c_str()), 0);
      ASSERT_EQ(::symlink(t.strFolderA.c_str(), (strFirst + "/folder").c_str()), 0);
    }
    EXPECT_FALSE(TEST::PathExists(strFirst));
    EXPECT_EQ(ReadFile(strOutside), "keep me\n");
    EXPECT_TRUE(TEST::PathExists(t.strFolderA + "/a.txt"));
  });
}

} // namespace TEST
} // namespace KOLVEX
