// Undo and redo over a hidden designer: positions, whole actions, trimming,
// entries whose controls are gone, and the recording states.

#include "StructureFixture.h"
#include "VWEHistory.h"

#include <gtest/gtest.h>

#include <set>

namespace KOLVEX {
namespace TEST {
namespace {

using VWE::CCtrlBase;
using VWE::CHistory;

// m_nPosition is the index of the oldest entry undone so far, and -1 while nothing is undone. With
// one recorded insert it goes from -1 to 0 on Undo and back to -1 on Redo. The entries themselves
// stay in m_atNodes while they are replayed.
class CHistoryTest : public CStructureFixture
{
protected:
  void SetUp() override
  {
    CStructureFixture::SetUp();
    MakeDesigner(false);
    m_pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
  }

  // What was built so far is the loaded form.
  void StartRecording()
  {
    // Reset leaves the history suspended, as TheModifiedFlag checks, so recording is switched on
    // after it. In the other order the actions under test would leave no entries.
    History().Reset(false);
    History().m_nActiveState = CHistory::stateRecording;
  }

  // Deletion works on the canvas selection, so the control is selected first and the selection
  // checked. A failed ASSERT leaves this helper but not the test that called it, which is why
  // callers assert the entry count next.
  void Delete(CCtrlBase* pCtrl)
  {
    Canvas().SetSelection(pCtrl, true);
    ASSERT_EQ(Canvas().GetSelectedCtrl(), pCtrl);
    Canvas().DeleteSelectedCtrl();
  }

  // The cut control moves to m_pClipboardCtrl, which holds one control: a second cut pushes out
  // the first, whose pointer must not be used afterwards.
  void Cut(CCtrlBase* pCtrl)
  {
    Canvas().SetSelection(pCtrl, true);
    Canvas().CutSelectedCtrl();
  }

  // The model, the tree and the wx objects agree.
  void ExpectConsistent()
  {
    EXPECT_EQ(CheckTreeItems(), "");
    EXPECT_EQ(CheckInStep(Canvas()), "");
  }

  // Entries of one action share an id, and the set folds them together. A deleted sizer with two
  // children gives three entries but one id, so a size of 1 shows that they will be undone as one
  // step.
  std::set<int32_t> ActionIds()
  {
    std::set<int32_t> anIds;
    for (int i = 0; i < History().m_atNodes.GetCount(); ++i)
      anIds.insert(History().m_atNodes.GetAt(i).m_nActionId);
    return anIds;
  }

  CCtrlBase* m_pSizer = nullptr;
};

TEST_F(CHistoryTest, ANewHistoryHasNothingToReplay)
{
  StartRecording();
  EXPECT_FALSE(History().Undo());
  EXPECT_FALSE(History().Redo());
  EXPECT_FALSE(History().CanUndo());
  EXPECT_FALSE(History().CanRedo());
  EXPECT_EQ(History().m_nPosition, -1);
  EXPECT_FALSE(History().m_bModified);
}

TEST_F(CHistoryTest, AnInsertIsUndoneAndRedoneUnderItsId)
{
  StartRecording();
  CCtrlBase* pText = Add(m_pSizer, CCtrlBase::ctrlStaticText);
  pText->SetName(VCM::CString());
  // The insert was recorded before the name changed, so the entry has to be brought up to date.
  // Otherwise the redo below would bring the control back under the earlier name.
  History().RenameLastInsert(pText);
  // Id, name and dump are copied before the undo, because the undo takes the control out of the
  // form. From here on it is looked up by id and pText is left alone.
  const int32_t nId = pText->GetCtrlId();
  const std::string strName(pText->GetName().utf8_str());
  const std::string strWith = DumpModel(Root());

  EXPECT_TRUE(History().Undo());
  EXPECT_EQ(Tree().GetCtrlBaseFromId(nId), nullptr);
  EXPECT_EQ(m_pSizer->GetChildCount(), 0);
  EXPECT_EQ(History().m_nPosition, 0);
  EXPECT_TRUE(History().CanRedo());
  // Position 0 means the oldest entry is already undone, so the next Undo must return false.
  EXPECT_FALSE(History().CanUndo());
  EXPECT_FALSE(History().Undo());
  ExpectConsistent();

  EXPECT_TRUE(History().Redo());
  CCtrlBase* pBack = Tree().GetCtrlBaseFromId(nId);
  ASSERT_NE(pBack, nullptr);
  EXPECT_EQ(std::string(pBack->GetName().utf8_str()), strName);
  EXPECT_EQ(Canvas().GetSelectedCtrl(), pBack);
  EXPECT_EQ(Tree().GetSelection(), pBack->GetTreeItem());
  EXPECT_EQ(History().m_nPosition, -1);
  EXPECT_EQ(DumpModel(Root()), strWith);
  // The redo inserts a control again, yet must not add an entry for it.
  EXPECT_EQ(History().m_atNodes.GetCount(), 1);
  ExpectConsistent();
}

TEST_F(CHistoryTest, ADeletedSizerComesBackWholeAndGoesAgain)
{
  CCtrlBase* pInner = Add(m_pSizer, CCtrlBase::ctrlHorizontalSizer);
  CCtrlBase* pText = Add(pInner, CCtrlBase::ctrlStaticText);
  SetLabel(pText, L"Due:");
  pText->SetBorder(11);
  pText->SetStretchFactor(2);
  CCtrlBase* pButton = Add(pInner, CCtrlBase::ctrlButton);
  pButton->SetName(L"Go");
  SetLabel(pButton, L"Press");
  // This sibling gives the undo an order to restore: pInner has to come back in front of the check
  // box, not behind it.
  Add(m_pSizer, CCtrlBase::ctrlCheckBox);
  StartRecording();
  const std::string strBefore = DumpModel(Root());
  const int32_t nTextId = pText->GetCtrlId();

  Delete(pInner);
  // One entry each for pInner, pText and pButton; the check box stays and has none.
  ASSERT_EQ(History().m_atNodes.GetCount(), 3);
  EXPECT_EQ(ActionIds().size(), 1u);
  const std::string strDeleted = DumpModel(Root());

  EXPECT_TRUE(History().Undo());
  EXPECT_EQ(DumpModel(Root()), strBefore);
  CCtrlBase* pTextBack = Tree().GetCtrlBaseFromId(nTextId);
  ASSERT_NE(pTextBack, nullptr);
  // Label, border and stretch factor were set before recording began, so no earlier entry holds
  // them. The deletion has to record them itself.
  EXPECT_EQ(PropertyText(pTextBack, L"Label"), "Due:");
  EXPECT_EQ(pTextBack->GetBorder(), 11);
  EXPECT_EQ(pTextBack->GetStretchFactor(), 2);
  EXPECT_EQ(History().m_nPosition, 0);
  ExpectConsistent();

  EXPECT_TRUE(History().Redo());
  EXPECT_EQ(DumpModel(Root()), strDeleted);
  EXPECT_EQ(Tree().GetCtrlBaseFromId(nTextId), nullptr);
  EXPECT_EQ(History().m_nPosition, -1);
  ExpectConsistent();

  // A second round applies the recorded properties again.
  EXPECT_TRUE(History().Undo());
  EXPECT_EQ(DumpModel(Root()), strBefore);
  EXPECT_EQ(PropertyText(Tree().GetCtrlBaseFromId(nTextId), L"Label"), "Due:");
  EXPECT_EQ(History().m_atNodes.GetCount(), 3);
}

TEST_F(CHistoryTest, ANewActionDropsWhatCouldBeRedone)
{
  StartRecording();
  Add(m_pSizer, CCtrlBase::ctrlStaticText);
  Add(m_pSizer, CCtrlBase::ctrlButton);
  EXPECT_TRUE(History().Undo());
  EXPECT_TRUE(History().Undo());
  EXPECT_EQ(History().m_nPosition, 0);
  // Both inserts are undone, so this one discards the two old entries before adding its own. That
  // leaves one entry, nothing to redo, and the position back at -1.
  Add(m_pSizer, CCtrlBase::ctrlCheckBox);
  EXPECT_FALSE(History().Redo());
  EXPECT_EQ(History().m_atNodes.GetCount(), 1);
  EXPECT_EQ(History().m_nPosition, -1);
}

TEST_F(CHistoryTest, TheModifiedFlag)
{
  StartRecording();
  Add(m_pSizer, CCtrlBase::ctrlStaticText);
  EXPECT_TRUE(History().m_bModified);
  EXPECT_TRUE(History().Undo());
  EXPECT_TRUE(History().m_bModified) << "undoing back to the loaded form";
  // Reset sets the flag to its argument, whatever it was before; an undo does not clear it.
  History().Reset(true);
  EXPECT_TRUE(History().m_bModified);
  EXPECT_EQ(History().m_atNodes.GetCount(), 0);
  EXPECT_EQ(History().m_nActiveState, CHistory::stateSuspended);
  History().Reset(false);
  EXPECT_FALSE(History().m_bModified);
}

TEST_F(CHistoryTest, SingleEntryActionsKeepTwentyOne)
{
  StartRecording();
  for (int i = 0; i < 25; ++i)
    Add(m_pSizer, CCtrlBase::ctrlStaticText);
  // Of 25 inserts the four oldest are trimmed. The 21 undos that remain therefore leave four texts
  // in the sizer.
  EXPECT_EQ(History().m_atNodes.GetCount(), 21);
  for (int i = 0; i < 21; ++i)
    EXPECT_TRUE(History().Undo()) << i;
  EXPECT_FALSE(History().Undo());
  EXPECT_EQ(m_pSizer->GetChildCount(), 4);
  ExpectConsistent();
}

// A trim takes the oldest action whole: a deletion is undone with every
// control it removed, or not at all.
TEST_F(CHistoryTest, TrimmingKeepsADeletionWholeOrDropsIt)
{
  // Deleting the panel records five entries: panel, inner sizer and three texts. With 15 inserts
  // there are 20 entries, within the 21 kept above, so the deletion survives. With 20 inserts
  // there would be 25, and trimming must remove all five, not just the surplus four.
  const struct
  {
    int nFurther;
    bool bWhole;
  } atCases[] = {{15, true}, {20, false}};
  for (const auto& tCase : atCases)
  {
    SCOPED_TRACE(tCase.nFurther);
    // Each case needs its own form and history. The controls of the previous designer are not used
    // again, so m_pSizer is set anew.
    MakeDesigner(false);
    m_pSizer = Add(nullptr, CCtrlBase::ctrlVerticalSizer);
    CCtrlBase* pPanel = Add(m_pSizer, CCtrlBase::ctrlPanel);
    CCtrlBase* pInner = Add(pPanel, CCtrlBase::ctrlVerticalSizer);
    const wchar_t* apszLabels[] = {L"one", L"two", L"three"};
    for (const wchar_t* pszLabel : apszLabels)
      SetLabel(Add(pInner, CCtrlBase::ctrlStaticText), pszLabel);
    // Built before recording, so it belongs to both dumps. The later buttons go in here, apart
    // from the panel, and undoing them must empty it.
    CCtrlBase* pOther = Add(m_pSizer, CCtrlBase::ctrlHorizontalSizer);
    StartRecording();
    const std::string strWithPanel = DumpModel(Root());
    Delete(pPanel);
    ASSERT_EQ(History().m_atNodes.GetCount(), 5);
    ASSERT_EQ(ActionIds().size(), 1u);
    const std::string strWithout = DumpModel(Root());
    for (int i = 0; i < tCase.nFurther; ++i)
      Add(pOther, CCtrlBase::ctrlButton);
    while (History().Undo())
    {
    }
    EXPECT_EQ(pOther->GetChildCount(), 0);
    EXPECT_EQ(DumpModel(Root()), tCase.bWhole ? strWithPanel : strWithout);
    if (tCase.bWhole)
    {
      int nPos = 0;
      // The restored panel is again the first child, ahead of pOther, and its own first child is
      // the inner sizer with the labels. Walking down from m_pSizer avoids the pointers of the
      // deleted controls.
      CCtrlBase* pBack = m_pSizer->GetFirstChild(nPos)->GetFirstChild(nPos);
      ASSERT_NE(pBack, nullptr);
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PropertyText(pBack->GetChildAt(i), L"Label"), std::string(wxString(apszLabels[i]).utf8_str()));
    }
    ExpectConsistent();
  }
}

// A cut control dropped from the clipboard is gone for good: the entries
// naming it change nothing, and the selected control is never taken in
// its place.
TEST_F(CHistoryTest, EntriesWhoseControlsAreGoneAreSkipped)
{
  CCtrlBase* pB = Add(m_pSizer, CCtrlBase::ctrlButton);
  CCtrlBase* pC = Add(m_pSizer, CCtrlBase::ctrlTextCtrl);
  StartRecording();
  // B and C predate recording, so the entries are 0 for A's insert, 1 for A's cut and 2 for B's
  // cut.
  CCtrlBase* pA = Canvas().InsertCtrl(m_pSizer, pC, CCtrlBase::ctrlStaticText, -1);
  ASSERT_NE(pA, nullptr);
  const int32_t nB = pB->GetCtrlId();
  Cut(pA);
  Cut(pB);
  ASSERT_EQ(Canvas().m_pClipboardCtrl, pB);
  // C serves as the wrong target: a replay that fell back on the selected control would change C,
  // and the dumps would show it.
  Canvas().SetSelection(pC, true);

  EXPECT_TRUE(History().Undo()) << "B's cut";
  EXPECT_EQ(Tree().GetCtrlBaseFromId(nB), pB);
  EXPECT_EQ(Canvas().m_pClipboardCtrl, nullptr);
  ExpectConsistent();
  Canvas().SetSelection(pC, true);
  const std::string strBefore = DumpModel(Root()) + DumpTree(Tree());
  // A skipped entry still counts as a step. Undo returns true and the position moves down, though
  // the form stays as it was.
  EXPECT_TRUE(History().Undo()) << "A's cut, A gone";
  EXPECT_EQ(DumpModel(Root()) + DumpTree(Tree()), strBefore);
  EXPECT_TRUE(History().Undo()) << "A's insert, A gone";
  EXPECT_EQ(DumpModel(Root()) + DumpTree(Tree()), strBefore);
  EXPECT_EQ(Canvas().GetSelectedCtrl(), pC);
  EXPECT_EQ(History().m_nPosition, 0);
  EXPECT_FALSE(History().Undo());
  ExpectConsistent();

  for (int i = 0; i < 3; ++i)
  {
    // The first two redos step over A's entries; the third cuts B again, which leaves C alone in
    // the sizer.
    EXPECT_TRUE(History().Redo()) << i;
    ExpectConsistent();
  }
  EXPECT_FALSE(History().Redo());
  EXPECT_EQ(Canvas().m_pClipboardCtrl, pB);
  EXPECT_EQ(Tree().GetCtrlBaseFromId(nB), nullptr);
  EXPECT_EQ(m_pSizer->GetChildCount(), 1);
  EXPECT_EQ(m_pSizer->GetChildAt(0), pC);
}

// An undone cut puts back its own control only, not the one a later cut
// left on the clipboard.
TEST_F(CHistoryTest, AnUndoneCutPastesOnlyItsOwnControl)
{
  CCtrlBase* pA = Add(m_pSizer, CCtrlBase::ctrlStaticText);
  CCtrlBase* pB = Add(m_pSizer, CCtrlBase::ctrlButton);
  StartRecording();
  Cut(pA);
  // Suspending keeps B's cut out of the history. The one entry then names A while the clipboard
  // holds B, so the undo finds nothing of its own to paste.
  History().m_nActiveState = CHistory::stateSuspended;
  Cut(pB);
  History().m_nActiveState = CHistory::stateRecording;
  const std::string strBefore = DumpModel(Root());
  EXPECT_TRUE(History().Undo());
  EXPECT_EQ(DumpModel(Root()), strBefore);
  EXPECT_EQ(Canvas().m_pClipboardCtrl, pB);
}

TEST_F(CHistoryTest, ReplaysRunOnlyWhileRecordingAndRecordNothing)
{
  CCtrlBase* pPanel = Add(m_pSizer, CCtrlBase::ctrlPanel);
  CCtrlBase* pInner = Add(pPanel, CCtrlBase::ctrlVerticalSizer);
  for (int i = 0; i < 3; ++i)
    Add(pInner, CCtrlBase::ctrlStaticText);
  StartRecording();
  Delete(pPanel);
  ASSERT_EQ(History().m_atNodes.GetCount(), 5);

  const std::string strBefore = Snapshot();
  for (int nState : {CHistory::stateSuspended, CHistory::stateReplaying})
  {
    SCOPED_TRACE(nState);
    History().m_nActiveState = nState;
    EXPECT_FALSE(History().Undo());
    EXPECT_FALSE(History().Redo());
    // The state goes back before the snapshot is compared, so that both snapshots are taken while
    // recording.
    History().m_nActiveState = CHistory::stateRecording;
    EXPECT_EQ(Snapshot(), strBefore);
  }
  EXPECT_TRUE(History().Undo());
  // Undoing rebuilds five controls. If the replay recorded its own inserts, the count would rise
  // above 5 here.
  EXPECT_EQ(History().m_atNodes.GetCount(), 5);
  EXPECT_EQ(History().m_nActiveState, CHistory::stateRecording);
  EXPECT_TRUE(History().Redo());
  EXPECT_EQ(History().m_atNodes.GetCount(), 5);
  EXPECT_EQ(History().m_nActiveState, CHistory::stateRecording);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
