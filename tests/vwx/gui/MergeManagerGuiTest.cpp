// The Merge Manager perspective of a repository as a user meets it from the
// main window's perspectives toolbar, against the demo seed of the local
// server on 127.0.0.1 with merge rules offered: the pending count at the top
// of its tree, the merge wizard on its toolbar, the automatic merge and the
// moves of pending rows, and a stream's own list of what waits for it.

#include "ContextMenuChoice.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "MergeWizardSteps.h"
#include "MergingPsp.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "VWXAllPendingMergeChangesetsNode.h"
#include "VWXCommonMenu.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXGettingStartedMergePage.h"
#include "VWXListView.h"
#include "VWXMergeManagerPsp.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXMergesNode.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"
#include "VWXTreeView.h"

#include <wx/checkbox.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::WaitFor;
using namespace TEST::MERGING;

// The tests run inside a fixture that opens the perspective on a seeded repository, and they read
// the same state from several sides: the tree's texts, the list nodes' children, and the server's
// store and log. The list helpers refresh a node before reading it, so a comparison before and
// after a command shows what the server holds. Questions are met in two ways: a preset answer in
// CProbe's record takes the box's place and logs its text, while an answer of -1 lets the real box
// open for a CModalDriver script to read and press. Fixed waits pump events so that something
// unwanted has time to show.
const char ALL_PENDING_3[] = "All Pending Merges (3)";
const char ONE_QUESTION[] = "Are you sure you want to automatically merge this changeset without a preview?";
const char FAILED_MESSAGE[] =
  "Failed to automatically merge at least one changeset. You will need to merge each changeset individually.";

// The tree's top level, "*" after a bold item, "+" after an expanded one.
std::vector<std::string> TopLevel(CTreeView& tTree)
{
  // The bold mark comes before the expanded one, so a bold and expanded item ends in "*+". The
  // root is hidden but still the parent of these items.
  std::vector<std::string> aItems;
  // The cookie carries the place in the list from GetFirstChild to each GetNextChild.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
       item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
    aItems.push_back(tTree.GetItemText(item).utf8_string() + (tTree.IsBold(item) ? "*" : "") +
                     (tTree.IsExpanded(item) ? "+" : ""));
  return aItems;
}

CTreeView& TreeOf(CMergingPsp& tPsp)
{
  // Unchecked cast: it holds because the fixture opens the Merge Manager perspective.
  return *static_cast<CMergeManagerPsp*>(tPsp.GetPerspective().operator->())->GetCtrler()->GetTreeView();
}

std::vector<std::string> Tools(wxToolBar& tTools)
{
  std::vector<std::string> aTools;
  for (size_t i = 0; i < tTools.GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = tTools.GetToolByPos(static_cast<int>(i));
    // Buttons without a label are known by their short help, such as "Back (Alt+Left)". The filter
    // box has neither and comes out as an empty string.
    const wxString strText = pTool->GetLabel().empty() ? pTool->GetShortHelp() : pTool->GetLabel();
    aTools.push_back(pTool->IsSeparator() ? "|" : strText.utf8_string());
  }
  return aTools;
}

// The cast is not checked at run time. The first test confirms the perspective's type, and the
// others build on that.
CMergeManagerPsp* Psp(CMergingPsp& tPsp)
{
  return static_cast<CMergeManagerPsp*>(tPsp.GetPerspective().operator->());
}

// The type is asked before the static cast, so a null node or a child of another kind gives null
// and the loops below pass over it.
CMergePathChangesetNode* AsRow(CNodePtr node)
{
  CNode* pNode = static_cast<CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_MERGE_PATH_CHANGESET
           ? static_cast<CMergePathChangesetNode*>(pNode)
           : nullptr;
}

// Looks only at the children the list has now, so the list must have been refreshed before, which
// a call of RefNos does. An unknown number gives an empty pointer.
CNodePtr RowOf(CNode& tList, const char* pszID)
{
  for (int i = 0; i < tList.GetChildren().GetCount(); ++i)
    if (CMergePathChangesetNode* pRow = AsRow(tList.GetChildren()[i]))
      if (pRow->GetChange().pszID.ToUTF8String() == pszID)
        return tList.GetChildren()[i];
  return CNodePtr();
}

// Refreshes the list and then reads it, so the result is the server's present state and the node's
// children are new afterwards.
std::vector<std::string> RefNos(CNode& tList)
{
  tList.Refresh(0, true, false);
  std::vector<std::string> aRefs;
  for (int i = 0; i < tList.GetChildren().GetCount(); ++i)
    if (CMergePathChangesetNode* pRow = AsRow(tList.GetChildren()[i]))
      aRefs.push_back(pRow->GetChange().pszID.ToUTF8String());
  return aRefs;
}

// A shown message box's caption and its text, the lines the box wraps it in
// joined again.
CModalDriver::TStep ReadBox(std::string& strCaption, std::vector<std::string>& aAsked)
{
  // Both targets are held by reference and must outlive the script. The caption is overwritten and
  // the texts are appended, so a second box would show up as a second text.
  return [&strCaption, &aAsked](wxDialog& tDialog) {
    strCaption = tDialog.GetTitle().utf8_string();
    if (wxWindow* pText = tDialog.FindWindow(XRCID("stcMessage")))
    {
      wxString strText = pText->GetLabel();
      strText.Replace("\n", " ");
      aAsked.push_back(strText.utf8_string());
    }
  };
}

// What the user sees on choosing the perspective: the pending count in bold
// before anything is expanded, Merge Rules expanded, the wizard's button;
// the tool pressed again selects the same perspective.
TEST(MergeManagerGuiTest, ThePerspectiveShowsThePendingCountTheRulesAndTheWizardButton)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CMergeManagerPsp* pPsp = Psp(tPsp);
    EXPECT_EQ(pPsp->GetPspName().utf8_string(), "Merge Manager");
    EXPECT_EQ(pPsp->GetType(), PSP_MERGING);
    CTreeView& tTree = TreeOf(tPsp);
    EXPECT_TRUE(tTree.HasFlag(wxTR_HIDE_ROOT));
    const std::vector<std::string> aWanted = {std::string(ALL_PENDING_3) + "*", "Merge Rules+"};
    // The count arrives some time after the perspective opens, so the whole top level is compared
    // again until it fits or the wait runs out.
    EXPECT_TRUE(WaitFor([&] { return TopLevel(tTree) == aWanted; })) << ::testing::PrintToString(TopLevel(tTree));
    ASSERT_NE(pPsp->GetFilterTB(), nullptr);
    // Then the space and the filter box at the right end, which the
    // toolbar's refill keeps.
    EXPECT_EQ(Tools(*pPsp->GetFilterTB()),
              (std::vector<std::string>{"Back (Alt+Left)", "Forward (Alt+Right)", "Up (Alt+Up)", "|",
                                        "Launch Merge Wizard...", "|", ""}));
    EXPECT_NE(pPsp->GetFilterTB()->GetFilterBar(), nullptr);
    const wxToolBarToolBase* pTool =
      pPsp->GetFilterTB()->FindById(static_cast<int>(CMergesNode::ID_LAUNCH_MERGE_WIZARD));
    ASSERT_NE(pTool, nullptr);
    EXPECT_EQ(pTool->GetLongHelp().utf8_string(), "Perform merge between two streams");
    EXPECT_TRUE(pPsp->WantedGettingStarted()) << "no setting: the page is asked for";

    ASSERT_TRUE(TEST::ClickTool(MainFrame().GetPerspectivesTB(), FrameDefs::ID_PSP_MERGE));
    // The pointers are compared, so a second perspective of the same kind would not pass.
    EXPECT_TRUE(WaitFor([&] { return MainFrame().GetActivePerspective().GetPerspective() == pPsp; }));
  });
}

// Painting reads the count the node keeps: a hundred repaints ask the
// server nothing more.
TEST(MergeManagerGuiTest, RepaintingTheTreeAsksTheServerNothing)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CTreeView& tTree = TreeOf(tPsp);
    // The first count must have arrived before the numbers are noted. Otherwise its own request
    // could fall into the loop and look like one caused by painting.
    ASSERT_TRUE(
      WaitFor([&] { return !TopLevel(tTree).empty() && TopLevel(tTree)[0] == std::string(ALL_PENDING_3) + "*"; }));
    CAllPendingMergeChangesetsNode* pAll =
      static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    const int nAsked = pAll->GetCountRequests();
    // The rules' enumeration, which the count is read from, as the frame log
    // shows the server receiving it.
    const auto RulesAsked = [&t] {
      // Counts the lines that start with "recv " and carry the code between blanks, so lines of
      // another kind that mention the same code are left out.
      std::istringstream tLines(t.tServer.Log());
      int nCount = 0;
      for (std::string strLine; std::getline(tLines, strLine);)
        nCount += strLine.rfind("recv ", 0) == 0 && strLine.find(" code=170 ") != std::string::npos ? 1 : 0;
      return nCount;
    };
    const int nRulesAsked = RulesAsked();
    for (int i = 0; i < 100; ++i)
    {
      tTree.RefreshAll();
      // RefreshAll only marks the tree for painting and Update paints at once. Without it the
      // hundred rounds could fall together into a single paint.
      tTree.Update();
    }
    // The condition is never true, so this just runs events for 200 milliseconds, in which a late
    // request would reach the log.
    WaitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(pAll->GetCountRequests(), nAsked);
    // Also shows that the search finds such lines at all. A pattern that matched nothing would
    // give 0 before and after, and the next check would pass without meaning.
    EXPECT_GT(nRulesAsked, 0) << "the count was asked once";
    EXPECT_EQ(RulesAsked(), nRulesAsked) << "the frame log shows no request while painting";
    EXPECT_EQ(pAll->GetTreeTxt().utf8_string(), ALL_PENDING_3);
  });
}

// The wizard's button opens the three pages between streams, whatever has
// the focus; the Merging node answers for its own command only.
TEST(MergeManagerGuiTest, TheWizardButtonOpensTheStreamMergeWizard)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CMergesNode* pMerges = static_cast<CMergesNode*>(t.pFactory->GetMergesNode());
    ASSERT_NE(pMerges, nullptr);
    EXPECT_TRUE(pMerges->OnTreeUpdateUI(CMergesNode::ID_LAUNCH_MERGE_WIZARD));
    // Commands of other nodes. The Merging node must say no to them, or it would answer for
    // commands that are not its own.
    for (unsigned int nOther : {20000u, 20164u, 20192u, 20194u, 20195u, 20393u})
      EXPECT_FALSE(pMerges->OnTreeUpdateUI(nOther)) << nOther;
    EXPECT_FALSE(pMerges->OnTreeCmd(20194u));

    // Puts the focus on the tree, away from the toolbar, to show that the button works from there
    // too.
    TreeOf(tPsp).SetFocus();
    std::vector<std::string> aTitles;
    std::string strCaption;
    CModalDriver tDriver;
    // Six entries are gathered along the way: the destination page, the source page, the refusal
    // of the same stream, the source page again, the changesets page and the refusal of Finish
    // without a tick. The record is cleared before each refused press, so the last box is the one
    // that press raised.
    tDriver.Script({TEST::Step([&](wxDialog& d) {
                      strCaption = d.GetTitle().utf8_string();
                      aTitles.push_back(TEST::PageTitle(d));
                    }),
                    TEST::PickDestination("demo"), CModalDriver::Press("btnNext"),
                    TEST::Step([&](wxDialog& d) { aTitles.push_back(TEST::PageTitle(d)); }),
                    // The destination again as the source: refused, the page stays.
                    [](wxDialog&) { CProbe::Record().aMessageBoxes.clear(); }, TEST::PickSource(L"/demo"),
                    CModalDriver::Press("btnNext"), TEST::Step([&](wxDialog& d) {
                      // An empty text takes the place of a missing box, so the comparison at the
                      // end fails plainly instead of reading the back of an empty vector.
                      aTitles.push_back(CProbe::Record().aMessageBoxes.empty() ? std::string()
                                                                               : CProbe::Record().aMessageBoxes.back());
                      aTitles.push_back(TEST::PageTitle(d));
                    }),
                    TEST::PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"),
                    TEST::Step([&](wxDialog& d) { aTitles.push_back(TEST::PageTitle(d)); }),
                    [](wxDialog&) { CProbe::Record().aMessageBoxes.clear(); }, CModalDriver::Press("btnFinish"),
                    TEST::Step([&](wxDialog&) {
                      aTitles.push_back(CProbe::Record().aMessageBoxes.empty() ? std::string()
                                                                               : CProbe::Record().aMessageBoxes.back());
                    }),
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(TEST::ClickTool(Psp(tPsp)->GetFilterTB(), static_cast<int>(CMergesNode::ID_LAUNCH_MERGE_WIZARD)));
    EXPECT_TRUE(TEST::IdleUntil([&] { return aTitles.size() == 6; }));
    EXPECT_EQ(strCaption, "Merge Wizard");
    EXPECT_EQ(aTitles, (std::vector<std::string>{
                         "Destination Stream", "Source Stream", "You cannot select the same stream as the destination.",
                         "Source Stream", "Changesets", "You must check one or more changesets."}));
  });
}

// A row merged without a preview: one question, then the row gone and the
// count one less; Cancel changes nothing.
TEST(MergeManagerGuiTest, MergeChangeMergesTheRowOnTheServerAfterOneQuestion)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CListView* pList = tPsp.Open({ALL_PENDING_3}, 3);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Headers(*pList), (std::vector<std::string>{"Source Stream", "Destination Stream", "Ref No", "Description",
                                                         "Client", "Date"}));
    CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    const std::vector<std::string> aBefore = RefNos(*pAll);
    ASSERT_EQ(aBefore.size(), 3u);
    long nRow = pList->FindItem(-1, wxString::FromUTF8("demo/demo_dev"));
    // Several rows can share a source stream, so the row is chosen by its Ref No in column 2.
    // Changeset 2 is the one the store is asked about below.
    for (long i = 0; i < pList->GetItemCount(); ++i)
      if (pList->GetItemText(i, 2) == "2")
        nRow = i;
    ASSERT_GE(nRow, 0);

    // The answer has to be set before the command is chosen, because the box is answered from it
    // as soon as it is asked.
    CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_NE(TEST::ChooseFromContextMenu(*pList, nRow, L"Merge Change"), wxNOT_FOUND);
    // The menu choice may be carried out by a later event, so the test runs events until the
    // question has been recorded.
    EXPECT_TRUE(TEST::IdleUntil([] { return !CProbe::Record().aMessageBoxes.empty(); }));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{ONE_QUESTION}));
    EXPECT_EQ(CProbe::Record().aMessageStyles.back(), wxOK | wxCANCEL | wxICON_QUESTION);
    // RefNos asks the server again, so this shows that Cancel left the pending rows there and not
    // only on the screen.
    EXPECT_EQ(RefNos(*pAll), aBefore);

    const std::string strDemo = std::to_string(TEST::StreamNamed(t, L"demo").nID);
    const std::string strCountDemo = "SELECT COUNT(*) FROM changeset WHERE stream_id = " + strDemo;
    const std::string strDemoBefore = t.tServer.Rows(strCountDemo.c_str());
    // The changesets the store links to 2 as merged from it, by stream.
    const char* const LINKED_TO_TWO = "SELECT d.stream_id FROM integration g JOIN changeset d ON d.id = "
                                      "g.dest_changeset WHERE g.source_changeset = 2";
    // The baseline for the check after the merge: no row now, and exactly one naming demo then.
    EXPECT_EQ(t.tServer.Rows(LINKED_TO_TWO), "") << "nothing merged from 2 yet";

    CProbe::Record().nMessageBoxAnswer = wxID_OK;
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_NE(TEST::ChooseFromContextMenu(*pList, nRow, L"Merge Change"), wxNOT_FOUND);
    EXPECT_TRUE(TEST::IdleUntil([] { return !CProbe::Record().aMessageBoxes.empty(); }));
    // The question is followed by a further 300 milliseconds, so that the merge can end and a
    // failure box, if there is one, gets into the record.
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{ONE_QUESTION})) << "no failure told";
    EXPECT_EQ(std::stoi(t.tServer.Rows(strCountDemo.c_str())), std::stoi(strDemoBefore) + 1) << "one new changeset";
    // Equal to a single stream number, so one link and no second one, even in another stream.
    EXPECT_EQ(t.tServer.Rows(LINKED_TO_TWO), strDemo) << "the new changeset in demo, linked to 2";
    const std::vector<std::string> aAfter = RefNos(*pAll);
    EXPECT_EQ(aAfter.size(), 2u);
    EXPECT_FALSE(Has(aAfter, "2"));
    // Three pending less the merged one gives 2. The tree follows the change on its own time,
    // hence the wait.
    EXPECT_TRUE(WaitFor([&] { return TopLevel(TreeOf(tPsp))[0] == "All Pending Merges (2)*"; }))
      << ::testing::PrintToString(TopLevel(TreeOf(tPsp)));
  });
}

// A row whose quick merge the server will not begin, or will not start,
// counts as failed even when another row merged.
TEST(MergeManagerGuiTest, ARowThatNeverStartsIsToldAsAFailure)
{
  for (const char* pszForced : {"1:41:1@2", "41:1:1@2"})
  {
    SCOPED_TRACE(pszForced);
    RunInMerging({"--force-answer", pszForced}, [](TDemoRepos& t, CMergingPsp& tPsp) {
      CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
      // These calls also fill the node's children, which RowOf searches just below.
      ASSERT_TRUE(Has(RefNos(*pAll), "2") && Has(RefNos(*pAll), "3"));
      VCM::CArray<CNodePtr> aTwo;
      // The order matters: changeset 2 goes first and merges, and changeset 3 is the one that
      // fails.
      aTwo.Add(RowOf(*pAll, "2"));
      aTwo.Add(RowOf(*pAll, "3"));
      CProbe::Record().nMessageBoxAnswer = wxID_OK;
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_TRUE(pAll->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, aTwo, tPsp.GetPerspective()));
      // The first box is the question and the second the failure, told once for the whole
      // selection.
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 2u);
      EXPECT_EQ(CProbe::Record().aMessageBoxes[1], FAILED_MESSAGE);
      const std::vector<std::string> aAfter = RefNos(*pAll);
      EXPECT_FALSE(Has(aAfter, "2")) << "the first merged";
      EXPECT_TRUE(Has(aAfter, "3")) << "the second still pending";
    });
  }
}

// Two rows moved to Excluded leave both pending lists and stand in the
// rule's Excluded list; a multiple selection offers In Progress greyed.
TEST(MergeManagerGuiTest, MoveToExcludedTakesTheRowsOutOfBothPendingLists)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    const std::vector<std::string> aBefore = RefNos(*pAll);
    ASSERT_EQ(aBefore.size(), 3u);
    VCM::CArray<CNodePtr> aTwo;
    // The first two rows are moved, so aBefore[2] is the one that must remain in both pending
    // lists.
    aTwo.Add(pAll->GetChildren()[0]);
    aTwo.Add(pAll->GetChildren()[1]);
    for (unsigned int nId : {20193u, 20195u, 20196u})
      EXPECT_TRUE(pAll->OnListMultiUpdateUI(nId, aTwo)) << nId;
    // In Progress is refused for several rows, while the merge and the other two moves accept
    // them.
    EXPECT_FALSE(pAll->OnListMultiUpdateUI(CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS, aTwo));
    EXPECT_TRUE(pAll->OnListMultiCmd(CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED, aTwo, tPsp.GetPerspective()));
    EXPECT_EQ(RefNos(*pAll), (std::vector<std::string>{aBefore[2]}));
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(1u));
    ASSERT_NE(pDemo, nullptr);
    CNode* pUnmerged = static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
    EXPECT_EQ(RefNos(*pUnmerged), (std::vector<std::string>{aBefore[2]}));
    CNode* pExcluded = tPsp.ListNode({"Merge Rules", RULE_DEV, "Excluded Changesets"});
    ASSERT_NE(pExcluded, nullptr);
    const std::vector<std::string> aExcluded = RefNos(*pExcluded);
    // Asks only that both rows are among the excluded ones, so others in the list do no harm.
    EXPECT_TRUE(Has(aExcluded, aBefore[0]) && Has(aExcluded, aBefore[1])) << ::testing::PrintToString(aExcluded);
  });
}

// Three rows selected in the repository's list: Merge Change and the two
// moves the list takes enabled, Move to In Progress shown greyed (in the
// stream's list too); the question then names several changesets, with its
// caption.
TEST(MergeManagerGuiTest, ThreeRowsSelectedOfferTheListsCommandsAndAskInThePlural)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp& tPsp) {
    CListView* pList = tPsp.Open({ALL_PENDING_3}, 3);
    ASSERT_NE(pList, nullptr);
    SelectAll(*pList);
    ASSERT_EQ(pList->GetSelectedItemCount(), 3);
    // The answers stand in the order of the commands: merge yes, In Progress no, Excluded yes,
    // Unmerged yes.
    EXPECT_EQ(
      EnabledFor(*pList, {CMergePathChangesetNode::ID_MERGE, CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS,
                          CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED, CMergePathChangesetNode::ID_MOVE_TO_UNMERGED}),
      (std::vector<bool>{true, false, true, true}));
    CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    VCM::CArray<CNodePtr> aThree;
    for (int i = 0; i < pAll->GetChildren().GetCount(); ++i)
      aThree.Add(pAll->GetChildren()[i]);
    ASSERT_EQ(aThree.GetCount(), 3);
    // The menu as the list builds it for the selection, on both lists.
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(1u));
    ASSERT_NE(pDemo, nullptr);
    CNode* pStream = static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
    // The repository's list and the stream's list each build their own menu for the same three
    // rows, and both must grey the same item.
    for (CNode* pShown : {pAll, pStream})
    {
      CCommonMenu tMenu(pList, false, true, true);
      pShown->PopulateMultiListMenu(tMenu, aThree);
      tMenu.Finalise(aThree, CNodePtr(pShown), nullptr);
      const wxMenuItem* pInProgress = tMenu.FindItem(static_cast<int>(CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS));
      // A greyed item is still in the menu. Null would mean that it was left out, and the checks
      // below need a real item.
      ASSERT_NE(pInProgress, nullptr) << pShown->GetTreeTxt().utf8_string();
      EXPECT_FALSE(pInProgress->IsEnabled());
      EXPECT_EQ(pInProgress->GetItemLabelText().utf8_string(), "Move to In Progress");
      for (unsigned int nId : {CMergePathChangesetNode::ID_MERGE, CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED,
                               CMergePathChangesetNode::ID_MOVE_TO_UNMERGED})
      {
        const wxMenuItem* pItem = tMenu.FindItem(static_cast<int>(nId));
        EXPECT_TRUE(pItem != nullptr && pItem->IsEnabled()) << nId;
      }
    }

    // With -1 the real box opens, which is what makes its caption and full text readable for the
    // script.
    CProbe::Record().nMessageBoxAnswer = -1;
    std::string strCaption;
    std::vector<std::string> aAsked;
    CModalDriver tDriver;
    tDriver.Script({ReadBox(strCaption, aAsked), CModalDriver::Press("btnCancel")});
    const std::string strLogBefore = t.tServer.Log();
    EXPECT_TRUE(pAll->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, aThree, tPsp.GetPerspective()));
    EXPECT_EQ(strCaption, "Auto-Merge Changeset(s)");
    EXPECT_EQ(aAsked, std::vector<std::string>{"Are you sure you want to automatically merge these changesets "
                                               "without a preview? Each changeset will be merged individually."});
    // Searches only the part of the log written since the command, so a merge from earlier cannot
    // count. Nothing found means Cancel sent no merge.
    EXPECT_EQ(t.tServer.Log().find("quick merge of change", strLogBefore.size()), std::string::npos)
      << "Cancel merges nothing";
  });
}

// A second user whose rights on demo's files leave out Edit: the server
// refuses the move, the row's warning line says so and the row is still
// pending after the refresh.
TEST(MergeManagerGuiTest, AMoveTheServerRefusesASecondUserIsToldAndTheRowStaysPending)
{
  RunInMergingAsBobWithoutEditOnDemo([](TDemoRepos& t, CMergingPsp& tPsp) {
    CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    const std::vector<std::string> aBefore = RefNos(*pAll);
    ASSERT_EQ(aBefore.size(), 3u);
    VCM::CArray<CNodePtr> aOne;
    aOne.Add(RowOf(*pAll, aBefore[0].c_str()));
    ASSERT_TRUE(static_cast<CNode*>(aOne[0]) != nullptr);
    // True says that the command was handled, not that the move worked. The refusal shows only in
    // the log pane.
    EXPECT_TRUE(pAll->OnListMultiCmd(CMergePathChangesetNode::ID_MOVE_TO_UNMERGED, aOne, tPsp.GetPerspective()));
    const std::string strWarning = "Failed to move changeset '" + aBefore[0] + "'.";
    // The warning may reach the log pane after the command has returned, so the rows are read
    // again until it is there.
    EXPECT_TRUE(WaitFor([&] {
      for (const std::string& strRow : TEST::LogPaneRows())
        if (strRow == strWarning)
          return true;
      return false;
    }))
      << ::testing::PrintToString(TEST::LogPaneRows());
    EXPECT_EQ(RefNos(*pAll), aBefore) << "still pending";
    // The row handed to the command keeps its pending state too, so the refused move did not
    // change it on the client either.
    EXPECT_EQ(AsRow(aOne[0])->GetState(), VDB::MERGE_PATH_CHANGE_PENDING);
  });
}

// The stream's own list: four columns, its rows' images by item type, Merge
// Change of rows of one source straight to the repository's question.
TEST(MergeManagerGuiTest, AStreamsUnmergedChangesListItsRulesPendingRows)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp&) {
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(1u));
    ASSERT_NE(pDemo, nullptr);
    CStreamPendingMergesNode* pList =
      static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetTreeTxt().utf8_string(), "Unmerged Changes");
    std::vector<std::string> aHeaders;
    for (int i = 0; i < pList->GetListColCount(); ++i)
      aHeaders.push_back(pList->GetListColHeader(i).utf8_string());
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"ID", "Description", "Client", "Date"}));
    // Besides counting, this fills the children from which the first row is taken.
    ASSERT_EQ(RefNos(*pList).size(), 3u);
    CNodePtr row = pList->GetChildren()[0];
    CMergePathChangesetNode* pRow = AsRow(row);
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pList->GetChildListColTxt(row, 0), pRow->GetChange().pszID);
    // The stream's list has its own column order: its column 1 is the row's description column, as
    // source and destination are left out here.
    EXPECT_EQ(pList->GetChildListColTxt(row, 1), pRow->GetListColTxt(CMergePathChangesetNode::N_DESC_COL));
    // The plain changeset image belongs to a source stream without a project item. The next test
    // adds such items and gets other images.
    EXPECT_EQ(pList->GetChildListImage(row, false), CStreamPendingMergesNode::IMAGE_CHANGESET);

    VCM::CArray<CNodePtr> aOne;
    aOne.Add(row);
    CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pList->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, aOne, CPerspectivePtr()));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    // A search from the end that may only match at position 0 is a test of how the text begins.
    // What follows the first sentence is left open.
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0].rfind("Do you want Kolvex to automatically merge this changeset?", 0),
              0u)
      << CProbe::Record().aMessageBoxes[0];
  });
}

// demo's "Unmerged Changes" with the seed's second rule into demo, from a
// task stream (demo_test, two changesets waiting) while demo_dev is a feature
// stream: each row's image follows its stream's project item; rows of the
// two sources are asked about once and then merged each from its own
// stream.
TEST(MergeManagerGuiTest, RowsOfTwoSourcesShowTheirItemsImageAndMergeEachFromItsOwnStream)
{
  RunInMerging({"--seed-changesets", "3:2:1"}, [](TDemoRepos& t, CMergingPsp&) {
    const std::string strDemo = std::to_string(TEST::StreamNamed(t, L"demo").nID);
    const std::string strDev = std::to_string(TEST::StreamNamed(t, L"demo_dev").nID);
    const std::string strTest = std::to_string(TEST::StreamNamed(t, L"demo_test").nID);
    // The seed flag and the statements below rely on this number, so the test stops here if the
    // stream has another one.
    ASSERT_EQ(strTest, "3") << "the seeded changesets' stream";
    // The rule from demo_test into demo has to be there already, since the rows added next are
    // pending under it.
    ASSERT_FALSE(
      t.tServer
        .Rows(("SELECT id FROM merge_path WHERE source_stream_id = " + strTest + " AND dest_stream_id = " + strDemo)
                .c_str())
        .empty());
    // Makes each of the seed's bulk changesets in demo_test wait for demo. The two of them and the
    // three from demo_dev give the five rows counted below.
    t.tServer.Exec("INSERT INTO merge_state (refno, source, destination, state) SELECT id, " + strTest + ", " +
                   strDemo + ", 1 FROM changeset WHERE stream_id = " + strTest +
                   " AND description LIKE 'Bulk change %'");
    // Kind 3 makes demo_test a task stream and kind 2 below makes demo_dev a feature stream. Both
    // must be stored before the list is first read, as the images follow them.
    t.tServer.Exec("INSERT INTO stream_data (repository_id, kind, stream_id, name, description) SELECT "
                   "repository_id, 3, id, 'Task 1', 'A task' FROM stream WHERE id = " +
                   strTest);
    t.tServer.Exec("INSERT INTO stream_data (repository_id, kind, stream_id, name, description) SELECT "
                   "repository_id, 2, id, 'Feature 1', 'A feature' FROM stream WHERE id = " +
                   strDev);
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(std::stoul(strDemo)));
    ASSERT_NE(pDemo, nullptr);
    CStreamPendingMergesNode* pList =
      static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
    ASSERT_EQ(RefNos(*pList).size(), 5u);
    CNodePtr fromDev;
    CNodePtr fromTest;
    for (int i = 0; i < pList->GetChildren().GetCount(); ++i)
    {
      CNodePtr row = pList->GetChildren()[i];
      CMergePathChangesetNode* pRow = AsRow(row);
      ASSERT_NE(pRow, nullptr);
      // The source stream alone decides which image is expected. At the end of the round the row
      // is kept, so each variable ends up with the last row of its source.
      const bool bTask = std::to_string(pRow->GetChange().nStreamID) == strTest;
      EXPECT_EQ(pList->GetChildListImage(row, false),
                bTask ? CStreamPendingMergesNode::IMAGE_TASK : CStreamPendingMergesNode::IMAGE_FEATURE)
        << pRow->GetChange().pszID.ToUTF8String();
      (bTask ? fromTest : fromDev) = row;
    }
    ASSERT_TRUE(static_cast<CNode*>(fromDev) != nullptr && static_cast<CNode*>(fromTest) != nullptr);
    // The numbers are copied before the merge, which takes the rows off the pending list.
    const std::string strDevID = AsRow(fromDev)->GetChange().pszID.ToUTF8String();
    const std::string strTestID = AsRow(fromTest)->GetChange().pszID.ToUTF8String();

    VCM::CArray<CNodePtr> aTwo;
    aTwo.Add(fromDev);
    aTwo.Add(fromTest);
    CProbe::Record().nMessageBoxAnswer = -1;
    std::vector<std::string> aAsked;
    std::string strCaption;
    CModalDriver tDriver;
    tDriver.Script({ReadBox(strCaption, aAsked), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pList->OnListMultiCmd(CMergePathChangesetNode::ID_MERGE, aTwo, CPerspectivePtr()));
    EXPECT_EQ(aAsked, std::vector<std::string>{
                        "You have selected to merge changes from different streams. Are you sure you want to "
                        "automatically merge these changesets without a preview? Each changeset will be merged "
                        "individually."});
    EXPECT_EQ(strCaption, "Auto-Merge Changeset(s)");
    // Each line names its own source stream, so merging both rows from the first one's stream
    // would not match.
    const std::string strFromDev =
      "quick merge of change '" + strDevID + "' from stream " + strDev + " into stream " + strDemo;
    const std::string strFromTest =
      "quick merge of change '" + strTestID + "' from stream " + strTest + " into stream " + strDemo;
    EXPECT_TRUE(TEST::IdleUntil([&] { return t.tServer.LogHas(strFromDev) && t.tServer.LogHas(strFromTest); }))
      << t.tServer.Log();
    // Both merges are in the log by now. The further wait gives a surplus one time to appear
    // before the lines are counted.
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    size_t nMerges = 0;
    const std::string strLog = t.tServer.Log();
    for (size_t nAt = strLog.find("quick merge of change '"); nAt != std::string::npos;
         nAt = strLog.find("quick merge of change '", nAt + 1))
      ++nMerges;
    EXPECT_EQ(nMerges, 2u) << strLog;
    // One dialog in all, so neither a second question nor a failure came up.
    EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "asked nothing more";
  });
}

// The count is the sum over every rule, shown before the list is opened;
// without rules the name is plain; offline the last count stays.
TEST(MergeManagerGuiTest, TheCountSumsEveryRuleBeforeTheListIsOpened)
{
  struct TCase
  {
    const char* pszName;
    // Run before the perspective is made, so the first count the client reads already includes the
    // change.
    const char* pszSql;
    const char* pszTop;
  };
  // The seed's rule has 3 pending changesets and the statement adds 4 for the rule from stream 3
  // into stream 1, so the top reads 7. Without rules there is neither a number nor bold type.
  const TCase CASES[] = {
    {"the seed's rule and a second with 4",
     "INSERT INTO merge_state (refno, source, destination, state) "
     "SELECT id, 3, 1, 1 FROM changeset WHERE stream_id = 3 ORDER BY id LIMIT 4",
     "All Pending Merges (7)*"},
    {"no rule", "DELETE FROM merge_path", "All Pending Merges"},
  };
  for (const TCase& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    TEST::RunOnDemoRepos({"--repository", MERGING_FLAGS}, [&](TDemoRepos& t) {
      t.tServer.Exec(tCase.pszSql);
      CMergingPsp tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      CTreeView& tTree = TreeOf(tPsp);
      EXPECT_TRUE(WaitFor([&] { return !TopLevel(tTree).empty() && TopLevel(tTree)[0] == tCase.pszTop; }))
        << ::testing::PrintToString(TopLevel(tTree));
      CAllPendingMergeChangesetsNode* pAll =
        static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());

      t.tServer.Stop();
      // Marks the node as out of date after the server has stopped, so that the next paint has a
      // reason to ask again and cannot get an answer.
      pAll->SetDirty(false);
      for (int i = 0; i < 10; ++i)
        tTree.Update();
      WaitFor([] { return false; }, std::chrono::milliseconds(200));
      EXPECT_EQ(TopLevel(tTree)[0], tCase.pszTop) << "offline the last count stays";
    });
  }
}

// Ref No on the repository's list and ID on a stream's sort by number;
// another column by its text.
TEST(MergeManagerGuiTest, TheNumberColumnsSortByNumber)
{
  RunInMerging({}, [](TDemoRepos& t, CMergingPsp&) {
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(2u));
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(1u));
    ASSERT_TRUE(pDev != nullptr && pDemo != nullptr);
    // A rule from stream 2 into stream 1 made up in memory. The rows built on it go straight to
    // Sort and are put in neither list.
    VRO::TMergePath rule;
    rule.nID = 1;
    rule.nSrcStreamID = 2;
    rule.nDstStreamID = 1;
    const auto row = [&](uint32_t nRef, const wchar_t* pszDesc) {
      VRO::TChange change;
      change.nID = nRef;
      change.nRefNo = nRef;
      change.pszID = VCM::CString(std::to_wstring(nRef).c_str());
      change.pszDescription = VCM::CString(pszDesc);
      change.nStreamID = 2;
      return CNodePtr(
        pDev->GetStreamFactory()->GetMergePathChangesetNode(rule, change, VDB::MERGE_PATH_CHANGE_PENDING));
    };
    // Chosen so that number and text disagree: 9 comes before 10 as a number, but "10" comes
    // before "9" as text. The descriptions run the other way, with "a ten" before "b nine".
    CNodePtr nine = row(9, L"b nine");
    CNodePtr ten = row(10, L"a ten");
    CNode* pAll = static_cast<CAllPendingMergeChangesetsNode*>(t.pFactory->GetAllPendingMergeChangesetsNode());
    CNode* pStream = static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
    struct TSort
    {
      CNode* pList;
      char nColumn;
      // The sign expected from Sort: -1 puts nine first and 1 puts ten first.
      int nNineBeforeTen;
    };
    // Ref No is column 2 on the repository's list and ID is column 0 on the stream's, both by
    // number. Columns 3 and 1 are the descriptions, where ten comes first.
    const TSort SORTS[] = {{pAll, 2, -1}, {pStream, 0, -1}, {pAll, 3, 1}, {pStream, 1, 1}};
    for (const TSort& tSort : SORTS)
    {
      SCOPED_TRACE(static_cast<int>(tSort.nColumn));
      const int nOrder = tSort.pList->Sort(nine, ten, tSort.nColumn);
      // Only the sign of the result counts, so it is brought down to -1, 0 or 1 before it is
      // compared.
      EXPECT_EQ(nOrder < 0 ? -1 : (nOrder > 0 ? 1 : 0), tSort.nNineBeforeTen);
    }
  });
}

// Null while the notebook shows some other window, which lets the caller use it as a wait
// condition.
CGettingStartedMergePage* ShownPage(CMergeManagerPsp& tPsp)
{
  return dynamic_cast<CGettingStartedMergePage*>(tPsp.GetDisplayIWnd());
}

// The page opens in the notebook while "show" is true or missing; its box
// writes the setting, and its links keep to the client's rule.
TEST(MergeManagerGuiTest, TheGettingStartedPageOpensUntilItsBoxIsCleared)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp& tPsp) {
    CMergeManagerPsp* pPsp = Psp(tPsp);
    CGettingStartedMergePage* pPage = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pPage = ShownPage(*pPsp)) != nullptr; }));
    ASSERT_NE(pPage->GetShowBox(), nullptr);
    EXPECT_TRUE(pPage->GetShowBox()->GetValue());
    EXPECT_TRUE(pPage->GetShowBox()->IsShownOnScreen());
    EXPECT_NE(pPage->ToText().Find(L"Launch Merge Wizard..."), wxNOT_FOUND);

    CModalDriver::Click(pPage->GetShowBox(), false);
    const std::string strSettings = TEST::DialogSettingsText();
    const size_t nGroup = strSettings.find("[Dlgs/MergeGettingStarted]");
    ASSERT_NE(nGroup, std::string::npos) << strSettings;
    // The key must start right after the line end of its group's heading. A "show=0" further down,
    // in another group, would not pass.
    EXPECT_EQ(strSettings.find("show=0", nGroup), strSettings.find('\n', nGroup) + 1) << strSettings;
    // Starts as true and has true as the default, so false can only come from the stored setting.
    bool bShow = true;
    CDlgConfig(L"MergeGettingStarted", 0, 0).Read(L"show", &bShow, true);
    EXPECT_FALSE(bShow);
    // The perspective decides anew on Populate whether it wants the page, so each change of the
    // setting is followed by one.
    pPsp->Populate();
    EXPECT_FALSE(pPsp->WantedGettingStarted());
    // Takes the written setting away again, which also leaves the settings as the tests after this
    // one expect them.
    CDlgConfig(L"MergeGettingStarted", 0, 0).DeleteAll();
    pPsp->Populate();
    EXPECT_TRUE(pPsp->WantedGettingStarted()) << "the key removed, the page is asked for again";

    // A file link opens nothing and writes a row to the log.
    const size_t nRows = TEST::LogPaneRows().size();
    // False says that the link was not followed. The new row in the log pane, which must name the
    // link, is how the user learns of it.
    EXPECT_FALSE(pPage->FollowLink(L"file:///etc/passwd"));
    EXPECT_TRUE(WaitFor([&] { return TEST::LogPaneRows().size() > nRows; }));
    EXPECT_NE(TEST::LogPaneRows().back().find("file:///etc/passwd"), std::string::npos) << TEST::LogPaneRows().back();
  });
}

// Help > Getting Started > Merging opens the same page in a frame of its
// own.
TEST(MergeManagerGuiTest, TheHelpMenuOpensThePageInAFloatingFrame)
{
  RunInMerging({}, [](TDemoRepos&, CMergingPsp&) {
    CFrame& tFrame = MainFrame();
    const int nBefore = tFrame.GetFloatingFrames().GetCount();
    // The menu is not opened here, so the event by which wxWidgets asks for an item's state is
    // sent by hand.
    wxUpdateUIEvent tUpdate(FrameDefs::ID_GS_MERGING);
    tUpdate.SetEventObject(&tFrame);
    tFrame.ProcessWindowEvent(tUpdate);
    EXPECT_TRUE(tUpdate.GetEnabled());
    wxCommandEvent tCommand(wxEVT_MENU, FrameDefs::ID_GS_MERGING);
    tCommand.SetEventObject(&tFrame);
    tFrame.ProcessWindowEvent(tCommand);
    ASSERT_EQ(tFrame.GetFloatingFrames().GetCount(), nBefore + 1);
    // The frame keeps the IDs of its floating frames. With nBefore frames there before, the new
    // one stands at index nBefore.
    wxWindow* pFloating = wxWindow::FindWindowById(tFrame.GetFloatingFrames()[nBefore]);
    ASSERT_NE(pFloating, nullptr);
    bool bHasPage = false;
    EXPECT_TRUE(WaitFor([&] {
      // A copy of the child list, used as a queue: the children of each window are added behind
      // it, so the page is found at whatever depth it lies. Going by index lets the list grow
      // during the loop, and the frame's own list stays as it is.
      wxWindowList aStack(pFloating->GetChildren());
      for (size_t i = 0; i < aStack.size(); ++i)
      {
        bHasPage = bHasPage || dynamic_cast<CGettingStartedMergePage*>(aStack[i]) != nullptr;
        for (wxWindow* pChild : aStack[i]->GetChildren())
          aStack.push_back(pChild);
      }
      return bHasPage;
    }));
    // Closed by force so that the frame does not stay open into the tests that follow.
    pFloating->Close(true);
  });
}

} // namespace
} // namespace KOLVEX
