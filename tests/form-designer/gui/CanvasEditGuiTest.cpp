// Structural edits on the canvas: where inserted and pasted controls go
// among the wx objects, what is refused, deleting, cutting and pasting, and
// what each recording state records.

#include "CanvasHarness.h"
#include "VWEPanel.h"
#include "WindowControls.h"

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

using KOLVEX::TEST::CCanvasFixture;
using KOLVEX::TEST::CheckInStep;
using KOLVEX::TEST::DumpModel;
using KOLVEX::TEST::Entries;
using KOLVEX::VWE::CCtrlBase;
using KOLVEX::VWE::CHistory;
using KOLVEX::VWE::CHistoryNode;

namespace {

wxSizerItem* ItemOf(CCtrlBase* pCtrl)
{
  return pCtrl->GetOurSizerItem();
}

void ExpectItem(CCtrlBase* pCtrl, int nProportion, int nFlags, int nBorder)
{
  // ASSERT_NE returns from this helper and not from the calling test, so after a missing item is
  // reported the test still runs on. The tree text streamed into each check tells which control
  // failed.
  wxSizerItem* pItem = ItemOf(pCtrl);
  ASSERT_NE(pItem, nullptr) << pCtrl->GetTreeText();
  EXPECT_EQ(pItem->GetProportion(), nProportion) << pCtrl->GetTreeText();
  EXPECT_EQ(pItem->GetFlag(), nFlags) << pCtrl->GetTreeText();
  EXPECT_EQ(pItem->GetBorder(), nBorder) << pCtrl->GetTreeText();
}

wxBookCtrlBase* Book(CCtrlBase* pNotebook)
{
  // The cast gives null for a window that is no book control, and callers use the result
  // unchecked, so pass a notebook control here.
  return wxDynamicCast(pNotebook->GetWindow(), wxBookCtrlBase);
}

// A panel in the top sizer holding a vertical sizer: the usual container.
struct TContainer
{
  CCtrlBase* pPanel;
  CCtrlBase* pSizer;
};

// The order matters: the sizer is added as a child of the panel, so the panel has to exist first.
// Further controls go into pSizer, because the panel itself takes nothing but one sizer.
TContainer AddContainer(CCanvasFixture& form, CCtrlBase* pTop)
{
  TContainer tContainer;
  tContainer.pPanel = form.Add(pTop, CCtrlBase::ctrlPanel);
  tContainer.pSizer = form.Add(tContainer.pPanel, CCtrlBase::ctrlVerticalSizer);
  return tContainer;
}

// The window is passed as a bare address because it may already be destroyed. It is compared and
// never dereferenced, so a stale pointer is allowed.
bool IsChildOf(wxWindow* pParent, const void* pWindow)
{
  for (wxWindow* pChild : pParent->GetChildren())
    if (static_cast<const void*>(pChild) == pWindow)
      return true;
  return false;
}

} // namespace

// Builds one form step by step and calls CheckInStep after the steps, so a failure points to the
// kind of insertion that broke the match between model and wx objects.
TEST(CanvasPlacement, EachParentAndChildGetTheirPlace)
{
  CCanvasFixture form;
  wxSizer* pCanvasSizer = form.Canvas().GetSizer();
  ASSERT_EQ(pCanvasSizer->GetItemCount(), 1u);
  wxSizerItem* pAcross = pCanvasSizer->GetItem(static_cast<size_t>(0));
  EXPECT_EQ(pAcross->GetProportion(), 1);
  EXPECT_EQ(pAcross->GetFlag(), 0x9F0);
  EXPECT_EQ(pAcross->GetBorder(), 0);
  ASSERT_TRUE(pAcross->IsSizer());
  // The root window does not sit directly in the canvas sizer: the sizer's single item is another
  // sizer, and the root is the first item of that one.
  wxSizerItem* pRootItem = pAcross->GetSizer()->GetItem(static_cast<size_t>(0));
  EXPECT_EQ(pRootItem->GetWindow(), form.Root()->GetWindow());
  EXPECT_EQ(pRootItem->GetFlag(), 0x9F0);
  EXPECT_EQ(pRootItem->GetBorder(), 0);

  CCtrlBase* pTop = form.AddTopSizer();
  // A sizer control has no window of its own. Its GetWindow gives the window it lays out, so both
  // sides reach the same wxSizer through the root's window.
  EXPECT_EQ(form.Root()->GetWindow()->GetSizer(), form.Root()->GetChildAt(0)->GetWindow()->GetSizer());
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  CCtrlBase* pLabel = form.Add(pTop, CCtrlBase::ctrlStaticText);
  EXPECT_EQ(pLabel->GetWindow()->GetLabel(), L"[Enter a label]");
  // A label gets proportion 0, while the panel and the nested sizer below get proportion 1 and
  // other flags. All three have a border of 5, which the refit test relies on for its sum.
  ExpectItem(pLabel, 0, 0xF0, 5);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  CCtrlBase* pPanel = form.Add(pTop, CCtrlBase::ctrlPanel);
  ExpectItem(pPanel, 1, 0x20F0, 5);
  CCtrlBase* pInner = form.Add(pTop, CCtrlBase::ctrlHorizontalSizer);
  ExpectItem(pInner, 1, 0x20F0, 5);
  // A null second argument means "behind nothing", so the button goes to index 0, in front of the
  // label, panel and sizer already there. Add, by contrast, appends.
  CCtrlBase* pFirst = form.Canvas().InsertCtrl(pTop, nullptr, CCtrlBase::ctrlButton, -1);
  EXPECT_EQ(pTop->GetChildAt(0), pFirst);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");

  CCtrlBase* pBook = form.Add(pTop, CCtrlBase::ctrlNotebook);
  std::vector<CCtrlBase*> pages;
  for (int i = 0; i < 3; ++i)
    pages.push_back(form.Add(pBook, CCtrlBase::ctrlPanel));
  // Adding pages must not switch the visible one: the first page stays selected after three
  // additions, and also after the insertion below.
  EXPECT_EQ(Book(pBook)->GetSelection(), 0);
  // Inserting behind the page at index 1 gives the new page index 2 and moves the old third page
  // from 2 to 3. Page order in the book has to follow child order in the model.
  CCtrlBase* pBehind = form.Canvas().InsertCtrl(pBook, pages[1], CCtrlBase::ctrlPanel, -1);
  ASSERT_NE(pBehind, nullptr);
  EXPECT_EQ(Book(pBook)->GetPage(2), pBehind->GetWindow());
  EXPECT_EQ(Book(pBook)->GetPageText(2), L"Tab");
  EXPECT_EQ(Book(pBook)->GetPage(3), pages[2]->GetWindow());
  EXPECT_EQ(Book(pBook)->GetSelection(), 0);
  EXPECT_EQ(CheckInStep(form.Canvas()), "") << DumpModel(form.Root());
}

// The history records nothing until the designer frame switches it on.
TEST(CanvasPlacement, ABareCanvasStartsSuspended)
{
  wxFrame* pWindow = new wxFrame(nullptr, wxID_ANY, L"bare");
  // The canvas is built with no designer around it, which is why this test does without the
  // fixture until its last lines.
  KOLVEX::VWE::CDisplayPanel* pCanvas = new KOLVEX::VWE::CDisplayPanel(pWindow, nullptr);
  EXPECT_EQ(pCanvas->m_tHistory.m_nActiveState, CHistory::stateSuspended);
  EXPECT_EQ(pCanvas->m_pSelectedCtrl, pCanvas->m_pRootCtrl);
  // The insertion itself must work while suspended, otherwise the empty history checked next would
  // prove nothing.
  EXPECT_NE(pCanvas->InsertCtrl(nullptr, nullptr, CCtrlBase::ctrlVerticalSizer, -1), nullptr);
  EXPECT_EQ(pCanvas->m_tHistory.m_atNodes.GetCount(), 0);
  EXPECT_FALSE(pCanvas->m_tHistory.m_bModified);
  // Destroying the frame takes the canvas with it, since the canvas is its child window; deleting
  // the canvas separately would free it twice.
  pWindow->Destroy();
  CCanvasFixture form;
  EXPECT_EQ(form.History().m_nActiveState, CHistory::stateRecording);
}

TEST(CanvasPlacement, ARecordedIdIsKept)
{
  CCanvasFixture form;
  // The other insertions in these tests pass -1 as the last argument. An explicit id has to come
  // back unchanged, and a null parent places the control under the root.
  CCtrlBase* pCtrl = form.Canvas().InsertCtrl(nullptr, nullptr, CCtrlBase::ctrlVerticalSizer, 4711);
  ASSERT_NE(pCtrl, nullptr);
  EXPECT_EQ(pCtrl->GetCtrlId(), 4711);
  EXPECT_EQ(pCtrl->GetParent(), form.Root());
}

// Each refusal leaves the model, the wx objects, the tree and the history
// as they were.
TEST(CanvasRefusals, InsertAndPasteRefuseWhatHasNoPlace)
{
  CCanvasFixture form;
  CCtrlBase* pTop = form.AddTopSizer();
  TContainer tA = AddContainer(form, pTop);
  // This label lives in the sizer of container A, so it is no child of the top sizer and cannot
  // serve as the sibling to insert behind there.
  CCtrlBase* pStranger = form.Add(tA.pSizer, CCtrlBase::ctrlStaticText);
  CCtrlBase* pBook = form.Add(pTop, CCtrlBase::ctrlNotebook);
  CCtrlBase* pLeaf = form.Add(pTop, CCtrlBase::ctrlButton);
  CCtrlBase* pCut = form.Add(pTop, CCtrlBase::ctrlCheckBox);
  struct TRow
  {
    const char* pszCase;
    CCtrlBase* pParent;
    CCtrlBase* pAfter;
    CCtrlBase::TCtrlType eKind;
  };
  // The kind in a row is used by the insertion alone. The paste of the same row tries the check
  // box on the clipboard, so for the panel row the insertion is refused a second sizer and the
  // paste a control that is no sizer.
  const std::vector<TRow> rows = {
    {"after of another parent", pTop, pStranger, CCtrlBase::ctrlCheckBox},
    {"second sizer of a panel", tA.pPanel, nullptr, CCtrlBase::ctrlHorizontalSizer},
    {"button in a notebook", pBook, nullptr, CCtrlBase::ctrlCheckBox},
    {"child of a leaf window", pLeaf, nullptr, CCtrlBase::ctrlCheckBox},
  };
  // The cut comes before the snapshots below because it changes the model, adds a history entry
  // and calls the tree. Taken earlier, the snapshots would differ before the first refusal.
  form.Canvas().SetSelection(pCut, false);
  form.Canvas().CutSelectedCtrl();
  const std::string strModel = DumpModel(form.Root());
  const std::vector<std::string> astrEntries = Entries(form.History());
  const size_t nTreeCalls = form.m_tTree.m_astrCalls.size();
  auto unchanged = [&](const char* pszWhat) {
    EXPECT_EQ(DumpModel(form.Root()), strModel) << pszWhat;
    EXPECT_EQ(CheckInStep(form.Canvas()), "") << pszWhat;
    EXPECT_EQ(Entries(form.History()), astrEntries) << pszWhat;
    EXPECT_EQ(form.m_tTree.m_astrCalls.size(), nTreeCalls) << pszWhat;
  };
  // The cast passes a number that the canvas does not accept as a kind, so the call has to fail on
  // the kind although the parent is a valid one.
  EXPECT_EQ(form.Canvas().InsertCtrl(pTop, nullptr, static_cast<CCtrlBase::TCtrlType>(18), -1), nullptr);
  unchanged("kind 18");
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.pszCase);
    EXPECT_EQ(form.Canvas().InsertCtrl(row.pParent, row.pAfter, row.eKind, -1), nullptr);
    unchanged("insert");
    EXPECT_FALSE(form.Canvas().PasteCtrl(row.pParent, row.pAfter));
    unchanged("paste");
    // A refused paste must leave the control on the clipboard, so that the user can still paste it
    // elsewhere.
    EXPECT_EQ(form.Canvas().m_pClipboardCtrl, pCut);
  }
  // Unlike InsertCtrl, PasteCtrl does not take a null parent to mean the root. The accepted paste
  // right after it shows that the refusals left the clipboard control usable.
  EXPECT_FALSE(form.Canvas().PasteCtrl(nullptr, nullptr));
  EXPECT_TRUE(form.Canvas().PasteCtrl(pTop, nullptr));
  EXPECT_EQ(CheckInStep(form.Canvas()), "");

  // A cut sizer goes into no panel that has one.
  TContainer tB = AddContainer(form, pTop);
  // Cutting the sizer leaves panel B empty while panel A keeps its own. The same clipboard content
  // is therefore refused by A and accepted by B, which shows that the refusal depends on the
  // target.
  form.Canvas().SetSelection(tB.pSizer, false);
  form.Canvas().CutSelectedCtrl();
  const std::string strBefore = DumpModel(form.Root());
  const size_t nEntries = Entries(form.History()).size();
  EXPECT_FALSE(form.Canvas().PasteCtrl(tA.pPanel, nullptr));
  EXPECT_EQ(DumpModel(form.Root()), strBefore);
  EXPECT_EQ(Entries(form.History()).size(), nEntries);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  EXPECT_TRUE(form.Canvas().PasteCtrl(tB.pPanel, nullptr));
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
}

TEST(CanvasDelete, AControlGoesWithItsSubtreeUnderOneAction)
{
  CCanvasFixture form;
  CCtrlBase* pTop = form.AddTopSizer();
  TContainer tA = AddContainer(form, pTop);
  std::vector<CCtrlBase*> inner;
  for (CCtrlBase::TCtrlType eKind : {CCtrlBase::ctrlStaticText, CCtrlBase::ctrlTextCtrl, CCtrlBase::ctrlComboBox})
    inner.push_back(form.Add(tA.pSizer, eKind));
  CCtrlBase* pAfterA = form.Add(pTop, CCtrlBase::ctrlButton);
  // Children are recorded before their parent and from last to first: three controls, then the
  // sizer, then the panel. Read backwards, the entries name each parent and previous sibling
  // before the controls that need them. The ids are collected now because these controls are gone
  // after the deletion.
  const std::vector<int32_t> expected = {inner[2]->GetCtrlId(), inner[1]->GetCtrlId(), inner[0]->GetCtrlId(),
                                         tA.pSizer->GetCtrlId(), tA.pPanel->GetCtrlId()};
  const int32_t nFirstId = inner[0]->GetCtrlId();
  const int nBefore = form.History().m_atNodes.GetCount();
  form.Canvas().SetSelection(tA.pPanel, false);
  form.Canvas().DeleteSelectedCtrl();
  const int nAfter = form.History().m_atNodes.GetCount();
  ASSERT_EQ(nAfter - nBefore, 5);
  // The five entries share one action id, which marks them as a single step. The id is read from
  // the first new entry, since its value depends on what was recorded before.
  const int32_t nAction = form.History().m_atNodes.GetAt(nBefore).m_nActionId;
  for (int i = nBefore; i < nAfter; ++i)
  {
    const CHistoryNode& tEntry = form.History().m_atNodes.GetAt(i);
    EXPECT_EQ(tEntry.m_eActionType, CHistoryNode::actionDelete);
    EXPECT_EQ(tEntry.m_nActionId, nAction);
    EXPECT_EQ(tEntry.m_nCtrlId, expected[static_cast<size_t>(i - nBefore)]);
  }
  EXPECT_EQ(form.History().m_atNodes.GetAt(nBefore + 3).m_eCtrlType, CCtrlBase::ctrlVerticalSizer);
  EXPECT_EQ(form.History().m_atNodes.GetAt(nBefore + 4).m_eCtrlType, CCtrlBase::ctrlPanel);
  // The entry at offset 2 is the first control of the container, which has no previous sibling and
  // so records -1. Offset 1 is the second control and names the first one.
  EXPECT_EQ(form.History().m_atNodes.GetAt(nBefore + 2).m_nSiblingId, -1);
  EXPECT_EQ(form.History().m_atNodes.GetAt(nBefore + 1).m_nSiblingId, nFirstId);
  // The selection moves to the sibling that follows the deleted control. The second deletion below
  // has no sibling left to move to and selects the parent.
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pAfterA);
  EXPECT_EQ(form.m_tTree.m_astrCalls.back(), "select Button");
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  EXPECT_EQ(pTop->GetChildCount(), 1);
  form.Canvas().DeleteSelectedCtrl();
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pTop);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
}

TEST(CanvasDelete, ANotebookPageGoesWithItsWindow)
{
  CCanvasFixture form;
  CCtrlBase* pBook = form.Add(form.AddTopSizer(), CCtrlBase::ctrlNotebook);
  CCtrlBase* pFirst = form.Add(pBook, CCtrlBase::ctrlPanel);
  CCtrlBase* pSecond = form.Add(pBook, CCtrlBase::ctrlPanel);
  form.Add(pSecond, CCtrlBase::ctrlVerticalSizer);
  // Kept as a bare address, because the window must not be touched once the page is deleted.
  const void* pGone = pSecond->GetWindow();
  form.Canvas().SetSelection(pSecond, false);
  form.Canvas().DeleteSelectedCtrl();
  EXPECT_EQ(Book(pBook)->GetPageCount(), 1u);
  EXPECT_EQ(Book(pBook)->GetPage(0), pFirst->GetWindow());
  // A page taken out of a book can live on as a child window of it. The page count alone would
  // miss that, so the child list is searched as well.
  EXPECT_FALSE(IsChildOf(pBook->GetWindow(), pGone));
  // The first page still exists, yet the notebook becomes selected: with no sibling behind the
  // deleted control, the selection goes to the parent and not to the previous sibling.
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pBook);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
}

// Both commands are tried with the root selected, and DeleteCtrl is also called directly, so the
// refusal cannot rest on the selection handling alone.
TEST(CanvasDelete, TheRootIsNeitherDeletedNorCut)
{
  CCanvasFixture form;
  form.Add(form.AddTopSizer(), CCtrlBase::ctrlButton);
  const std::string strModel = DumpModel(form.Root());
  const int nEntries = form.History().m_atNodes.GetCount();
  form.Canvas().SetSelection(form.Root(), false);
  form.Canvas().DeleteSelectedCtrl();
  form.Canvas().CutSelectedCtrl();
  form.Canvas().DeleteCtrl(form.Root());
  EXPECT_EQ(DumpModel(form.Root()), strModel);
  EXPECT_EQ(form.History().m_atNodes.GetCount(), nEntries);
  EXPECT_EQ(form.Canvas().m_pClipboardCtrl, nullptr);
  EXPECT_FALSE(form.Canvas().PasteCtrl(form.Root(), nullptr));
}

TEST(CanvasCut, TheCutControlWaitsHiddenInTheHolder)
{
  // The frame has to be shown here, because IsShownOnScreen is false for a control whose frame is
  // hidden, and the check after the cut would then pass for the wrong reason.
  CCanvasFixture form(true);
  CCtrlBase* pTop = form.AddTopSizer();
  TContainer tA = AddContainer(form, pTop);
  CCtrlBase* pFirst = form.Add(tA.pSizer, CCtrlBase::ctrlStaticText);
  CCtrlBase* pButton = form.Add(tA.pSizer, CCtrlBase::ctrlButton);
  form.Canvas().RefitPanel(nullptr);
  form.Settle();
  ASSERT_TRUE(pButton->GetWindow()->IsShownOnScreen());
  const int nEntries = form.History().m_atNodes.GetCount();
  form.Canvas().SetSelection(pButton, false);
  form.Canvas().CutSelectedCtrl();
  form.Settle();
  ASSERT_EQ(form.History().m_atNodes.GetCount(), nEntries + 1);
  const CHistoryNode& tEntry = form.History().m_atNodes.GetAt(nEntries);
  EXPECT_EQ(tEntry.m_eActionType, CHistoryNode::actionCut);
  EXPECT_EQ(tEntry.m_nCtrlId, pButton->GetCtrlId());
  // The entry holds the place the control had before the cut, its parent and previous sibling. The
  // control's own parent pointer is already null by the time this is checked.
  EXPECT_EQ(tEntry.m_nParentId, tA.pSizer->GetCtrlId());
  EXPECT_EQ(tEntry.m_nSiblingId, pFirst->GetCtrlId());
  EXPECT_FALSE(pButton->GetWindow()->IsShownOnScreen());
  // The window is moved to the holder and not destroyed, so the same control can be pasted later.
  // In the model it has no parent meanwhile.
  EXPECT_EQ(pButton->GetWindow()->GetParent(), form.Canvas().GetClipboardHolder());
  EXPECT_EQ(pButton->GetParent(), nullptr);
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, tA.pSizer);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");

  // The sizer takes a button; the panel below takes only a sizer.
  CCtrlBase* pEmpty = form.Add(pTop, CCtrlBase::ctrlPanel);
  form.Canvas().SetSelection(pEmpty, false);
  EXPECT_FALSE(form.Canvas().CanPasteChild());
  form.Canvas().SetSelection(tA.pSizer, false);
  EXPECT_TRUE(form.Canvas().CanPasteChild());
  // This cut replaces the button on the clipboard, which destroys it, so pButton must not be used
  // from here on.
  form.Canvas().CutSelectedCtrl();
  EXPECT_EQ(form.Canvas().m_pClipboardCtrl, tA.pSizer);
  form.Canvas().SetSelection(pEmpty, false);
  EXPECT_TRUE(form.Canvas().CanPasteChild());
  // As a child the sizer would go into the empty panel, as a sibling into the top sizer beside it.
  // Both are allowed, so both answers are true at once.
  EXPECT_TRUE(form.Canvas().CanPasteSibling());
  // A sizer has no window to move, so the windows it lays out have to move to the holder one by
  // one. The paste below brings them back under the new panel.
  EXPECT_EQ(pFirst->GetWindow()->GetParent(), form.Canvas().GetClipboardHolder());
  EXPECT_TRUE(form.Canvas().PasteCtrl(pEmpty, nullptr));
  // The paste empties the clipboard, so the same control cannot be pasted twice.
  EXPECT_FALSE(form.Canvas().CanPasteChild());
  EXPECT_FALSE(form.Canvas().CanPasteSibling());
  EXPECT_EQ(pFirst->GetWindow()->GetParent(), pEmpty->GetWindow());
  EXPECT_EQ(pEmpty->GetWindow()->GetSizer(), pEmpty->GetChildAt(0)->GetWindow()->GetSizer());
  form.Settle();
  EXPECT_TRUE(pFirst->GetWindow()->IsShownOnScreen());
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  EXPECT_EQ(form.History().m_atNodes.GetAt(form.History().m_atNodes.GetCount() - 1).m_eActionType,
            CHistoryNode::actionPaste);
}

TEST(CanvasCut, PastingBeforeTheFirstChildPutsItFirst)
{
  CCanvasFixture form;
  CCtrlBase* pTop = form.AddTopSizer();
  CCtrlBase* pFirst = form.Add(pTop, CCtrlBase::ctrlStaticText);
  form.Add(pTop, CCtrlBase::ctrlTextCtrl);
  CCtrlBase* pLast = form.Add(pTop, CCtrlBase::ctrlCheckBox);
  form.Canvas().SetSelection(pLast, false);
  form.Canvas().CutSelectedCtrl();
  form.Canvas().SetSelection(pFirst, false);
  ASSERT_TRUE(form.Canvas().CanPasteSibling());
  // Clearing the log here leaves the paste's own calls in it. The exact comparison below therefore
  // also shows that a paste does not ask the tree for a new selection.
  form.m_tTree.m_astrCalls.clear();
  // The first child has no previous sibling, so the second argument is null, and that places the
  // check box in front. This is how pasting before a control is expressed.
  EXPECT_TRUE(form.Canvas().PasteCtrl(pFirst->GetParent(), pFirst->GetPreviousSibling()));
  EXPECT_EQ(pTop->GetChildAt(0), pLast);
  EXPECT_EQ(form.m_tTree.m_astrCalls, (std::vector<std::string>{"insert CheckBox first"}));
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pFirst);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
}

// The button outlives the container it was cut from, and is drawn and
// clicked in its new one.
TEST(CanvasCut, ACutControlSurvivesItsOldContainer)
{
  CCanvasFixture form(true);
  CCtrlBase* pTop = form.AddTopSizer();
  TContainer tA = AddContainer(form, pTop);
  TContainer tB = AddContainer(form, pTop);
  form.Add(tB.pSizer, CCtrlBase::ctrlStaticText);
  CCtrlBase* pButton = form.Add(tA.pSizer, CCtrlBase::ctrlButton);
  form.Canvas().SetSelection(pButton, false);
  form.Canvas().CutSelectedCtrl();
  // Container A is deleted while the button waits on the clipboard. The button survives because
  // its window already belongs to the holder and its model parent is null.
  form.Canvas().SetSelection(tA.pPanel, false);
  form.Canvas().DeleteSelectedCtrl();
  EXPECT_EQ(form.Canvas().m_pClipboardCtrl, pButton);
  EXPECT_TRUE(form.Canvas().PasteCtrl(tB.pSizer, tB.pSizer->GetChildAt(0)));
  form.Settle();
  EXPECT_EQ(pButton->GetWindow()->GetParent(), tB.pPanel->GetWindow());
  EXPECT_TRUE(KOLVEX::TEST::WaitFor([&] { return pButton->GetWindow()->IsShownOnScreen(); }));
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
  // Selecting the root first makes the last check meaningful: the button can be the selected
  // control afterwards only if the click reached it.
  form.Canvas().SetSelection(form.Root(), false);
  EXPECT_TRUE(KOLVEX::TEST::ClickOn(pButton->GetWindow()));
  EXPECT_EQ(form.Canvas().m_pSelectedCtrl, pButton);
}

// A second cut and a new form each destroy what the clipboard held.
TEST(CanvasCut, TheClipboardControlIsDestroyedWhenReplaced)
{
  CCanvasFixture form;
  CCtrlBase* pTop = form.AddTopSizer();
  TContainer tA = AddContainer(form, pTop);
  form.Add(tA.pSizer, CCtrlBase::ctrlComboBox);
  CCtrlBase* pButton = form.Add(pTop, CCtrlBase::ctrlButton);
  form.Canvas().SetSelection(tA.pPanel, false);
  form.Canvas().CutSelectedCtrl();
  form.Canvas().SetSelection(pButton, false);
  form.Canvas().CutSelectedCtrl();
  EXPECT_EQ(form.Canvas().m_pClipboardCtrl, pButton);
  // The holder has one child window, the button. A count of 2 would mean that the panel cut before
  // it was left behind.
  EXPECT_EQ(form.Canvas().GetClipboardHolder()->GetChildren().GetCount(), 1u);
  // The form is built anew, so the control pointers taken above are no longer valid. The checks
  // below ask the fixture and the canvas again.
  form.Canvas().CreateControls();
  EXPECT_EQ(form.Canvas().m_pClipboardCtrl, nullptr);
  EXPECT_EQ(form.Canvas().GetClipboardHolder()->GetChildren().GetCount(), 0u);
  EXPECT_EQ(form.Root()->GetChildCount(), 0);
  EXPECT_EQ(CheckInStep(form.Canvas()), "");
}

TEST(CanvasRecording, EachStateRecordsAndAsksTheTreeItsOwnWay)
{
  struct TRow
  {
    int nState;
    std::vector<std::string> astrEntries;
    std::vector<std::string> astrTree;
  };
  // The first control goes into an empty sizer, where first and last are the same place. The
  // request to the tree still differs: last while recording, first while replaying, and none while
  // suspended.
  const std::vector<TRow> rows = {
    {CHistory::stateRecording, {"insert 4", "insert 9"}, {"insert Edit Control last", "insert Files behind"}},
    {CHistory::stateReplaying, {}, {"insert Edit Control first", "insert Files behind"}},
    {CHistory::stateSuspended, {}, {}},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.nState);
    CCanvasFixture form;
    CCtrlBase* pTop = form.AddTopSizer();
    // AddTopSizer has already recorded an entry and called the tree, so both logs are emptied
    // before the state under test is set and the two insertions run.
    form.History().Reset(false);
    form.History().m_nActiveState = row.nState;
    form.m_tTree.m_astrCalls.clear();
    CCtrlBase* pText = form.Canvas().InsertCtrl(pTop, nullptr, CCtrlBase::ctrlMultiLineTextCtrl, -1);
    form.Canvas().InsertCtrl(pTop, pText, CCtrlBase::ctrlForeignFiles, -1);
    std::vector<std::string> astrEntries;
    // Cuts each entry before its second space, because the ids behind it are of no interest.
    // "insert 4 12 3 -1 #7" has spaces at 6 and 8, so its first eight characters remain: "insert
    // 4".
    for (const std::string& strEntry : Entries(form.History()))
      astrEntries.push_back(strEntry.substr(0, strEntry.find(' ', strEntry.find(' ') + 1)));
    EXPECT_EQ(astrEntries, row.astrEntries);
    EXPECT_EQ(form.m_tTree.m_astrCalls, row.astrTree);
    EXPECT_EQ(form.History().m_bModified, row.nState == CHistory::stateRecording);
    form.m_tTree.m_astrCalls.clear();
    form.Canvas().SetSelection(pText, false);
    form.Canvas().DeleteSelectedCtrl();
    form.Canvas().SetSelection(pTop->GetChildAt(0), false);
    form.Canvas().CutSelectedCtrl();
    // Four entries are the two insertions, one deletion and one cut. In the other two states the
    // same edits still change the form but leave no entry.
    EXPECT_EQ(form.History().m_atNodes.GetCount(), row.nState == CHistory::stateRecording ? 4 : 0);
    EXPECT_EQ(CheckInStep(form.Canvas()), "");
  }
}

TEST(CanvasRefit, TheRootGrowsWithItsControlsAndShrinksBack)
{
  CCanvasFixture form(true);
  CCtrlBase* pTop = form.AddTopSizer();
  // Deletes the first child until none is left. The loop ends because each pass removes one child
  // of the top sizer; a refused deletion would keep it running.
  auto deleteAll = [&] {
    while (pTop->GetChildCount() > 0)
    {
      form.Canvas().SetSelection(pTop->GetChildAt(0), false);
      form.Canvas().DeleteSelectedCtrl();
    }
  };
  // The empty form as a deletion leaves it.
  form.Add(pTop, CCtrlBase::ctrlStaticText);
  form.Canvas().RefitPanel(nullptr);
  form.Settle();
  deleteAll();
  // No refit is requested after deleteAll, neither here nor at the end, so the deletion itself has
  // to bring the root back to its size.
  const int nEmpty = form.Root()->GetWindow()->GetSize().y;
  int nHeights = 0;
  for (int i = 0; i < 20; ++i)
    nHeights += form.Add(pTop, CCtrlBase::ctrlStaticText)->GetWindow()->GetBestSize().y;
  form.Canvas().RefitPanel(nullptr);
  // Each label has a border of 5 above and below, which makes 10 per label and 200 for all 20 on
  // top of their own heights. The root may be taller than that but not smaller.
  EXPECT_GE(form.Root()->GetWindow()->GetSize().y, nHeights + 20 * 10);
  // Without this check a root that never changed its height could pass the test, if the empty form
  // were already tall enough for all labels.
  EXPECT_LT(nEmpty, nHeights);
  form.Settle();
  deleteAll();
  EXPECT_EQ(form.Root()->GetWindow()->GetSize().y, nEmpty);
}
