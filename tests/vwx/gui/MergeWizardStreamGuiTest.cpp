// The merge wizard between two streams of the demo against the local
// server, in the full client: the stream node's "&Merge Changes Into"
// opens it on the stream, the source page refuses the destination, the
// changeset page lists the source's changesets with their integration
// state, and Finish hands the ticks to the repository's merge with its
// question. Also when the list is filled again, what an offline repository
// does, and the "Merge Changesets" list's own rows, texts and order.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "MergeWizardSteps.h"
#include "VRMConnectionProxy.h"
#include "VROChange.h"
#include "VWXChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXListView.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXMergeWizChangesPage.h"
#include "VWXMergeWizard.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPlaceholderNode.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace TEST;

const unsigned int CMD_MERGE_INTO = 20193;
const unsigned int DEMO = 1;
const unsigned int DEMO_DEV = 2;
const char SAME_STREAM[] = "You cannot select the same stream as the destination.";
const char ONE_QUESTION[] =
  "Do you want Kolvex to automatically merge this changeset? 'No' will launch the Resolve Tool so you can preview and "
  "edit what changes get merged.";
const char MULTI_MERGE_START[] = "You have opted to merge more than one changeset.";
const char STREAM_MERGE_FAILED[] =
  "Failed to merge at least one changeset. You will need to merge each changeset individually.";

VWX::CStreamNode* StreamNode(TDemoRepos& t, unsigned int nID)
{
  return static_cast<VWX::CStreamNode*>(t.pFactory->GetStreamNode(nID));
}

bool MenuOffers(VWX::CStreamNode& node, const char* pszLabel)
{
  VWX::CCommonMenu tMenu(&MainFrame(), false, false, false);
  node.PopulateTreeMenu(tMenu);
  tMenu.Finalise(VWX::CNodePtr(&node), VWX::CNodePtr(), nullptr);
  return tMenu.FindItem(pszLabel) != wxNOT_FOUND;
}

size_t QuickMerges(TDemoRepos& t)
{
  const std::string strLog = t.tServer.Log();
  size_t nCount = 0;
  for (size_t nAt = strLog.find("quick merge of change"); nAt != std::string::npos;
       nAt = strLog.find("quick merge of change", nAt + 1))
    ++nCount;
  return nCount;
}

bool HasBoxStartingWith(const char* pszStart)
{
  for (const std::string& strBox : CProbe::Record().aMessageBoxes)
    if (strBox.compare(0, strlen(pszStart), pszStart) == 0)
      return true;
  return false;
}

size_t Count(const std::vector<std::string>& aBoxes, const std::string& strText)
{
  return static_cast<size_t>(std::count(aBoxes.begin(), aBoxes.end(), strText));
}

bool WorkersDone()
{
  return IdleUntil([] { return App().GetCommandWorkerCount() == 0; });
}

// ---- The stream road -----------------------------------------------------------------------

TEST(MergeWizardStreamGuiTest, TheStreamsMergeChangesIntoMergesTheTickedChangesetOnTheServer)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    VWX::CStreamNode* pDemo = StreamNode(d.t, DEMO);
    ASSERT_NE(pDemo, nullptr);
    ASSERT_TRUE(MenuOffers(*pDemo, "&Merge Changes Into"));
    CModalDriver tDriver;
    std::vector<std::string> aRows;
    std::vector<std::string> aHeaders;
    tDriver.Script({
      Step([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Merge Wizard");
        EXPECT_EQ(PageTitle(dialog), "Source Stream");
        EXPECT_FALSE(IsButtonOn(dialog, "btnBack")) << "no destination page";
      }),
      PickSource(L"/demo"),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Source Stream") << "the destination refused";
        EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{SAME_STREAM}));
        EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{wxOK | wxICON_EXCLAMATION | wxCENTRE}));
      }),
      PickSource(L"/demo/demo_dev"),
      CModalDriver::Press("btnNext"),
      Step([&](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Changesets") << "no type page between streams";
        EXPECT_FALSE(IsButtonOn(dialog, "btnNext"));
        aHeaders = ChangesetHeaders(dialog);
        aRows = ChangesetRows(dialog);
      }),
      CModalDriver::Press("btnHelp"),
      TickChangesets({2}),
      AnswerBoxesWith(wxID_YES),
      CModalDriver::Press("btnFinish"),
    });
    EXPECT_TRUE(pDemo->OnTreeCmd(CMD_MERGE_INTO, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tDriver.GetOpen(), 0) << "the wizard is gone";
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"Ref No", "Description", "Client", "Date", "Status"}));
    for (const char* pszRow : {"[ ] 1|Fully Integrated", "[ ] 2|Not Integrated", "[ ] 3|Not Integrated",
                               "[ ] 4|Not Integrated", "[ ] 5|Not Integrated"})
      EXPECT_NE(std::find(aRows.begin(), aRows.end(), pszRow), aRows.end()) << pszRow << ::testing::PrintToString(aRows);
    EXPECT_EQ(MainFrameBase().GetLastHelpLocation().ToUTF8String(), "kolvex-admin-guide:ch05s06.html");
    EXPECT_EQ(CProbe::Record().aMessageBoxes.back(), ONE_QUESTION);
    EXPECT_TRUE(IdleUntil([&] { return d.t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1"); }));
    EXPECT_TRUE(WorkersDone());
    EXPECT_EQ(QuickMerges(d.t), 1u);
  });
}

// Cancel in the merge's own question closes the wizard with nothing
// merged; two ticks between streams ask no multiple-merge question.
TEST(MergeWizardStreamGuiTest, CancelInTheMergesQuestionClosesTheWizardWithNothingMerged)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    VWX::CStreamNode* pDemo = StreamNode(d.t, DEMO);
    ASSERT_NE(pDemo, nullptr);
    CModalDriver tDriver;
    tDriver.Script({PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"), TickChangesets({2, 3}),
                    AnswerBoxesWith(wxID_CANCEL), CModalDriver::Press("btnFinish")});
    EXPECT_TRUE(pDemo->OnTreeCmd(CMD_MERGE_INTO, VWX::CPerspectivePtr()));
    EXPECT_EQ(tDriver.GetOpen(), 0);
    EXPECT_FALSE(HasBoxStartingWith(MULTI_MERGE_START));
    EXPECT_TRUE(HasBoxStartingWith("Do you want Kolvex to automatically merge these changesets?"));
    EXPECT_TRUE(WorkersDone());
    EXPECT_EQ(QuickMerges(d.t), 0u);
  });
}

// Offline, the repository's merge does not start: the wizard says so and
// stays.
TEST(MergeWizardStreamGuiTest, AnOfflineStreamMergeSaysItFailedAndStays)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    VWX::CStreamNode* pDemo = StreamNode(d.t, DEMO);
    ASSERT_NE(pDemo, nullptr);
    CModalDriver tDriver;
    bool bStayed = false;
    tDriver.Script({PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"), TickChangesets({2}),
                    Step([&](wxDialog&) { d.t.pServer->GetConnection()->GoOffline(); }),
                    CModalDriver::Press("btnFinish"),
                    Step([&](wxDialog& dialog) { bStayed = PageTitle(dialog) == "Changesets"; }),
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(pDemo->OnTreeCmd(CMD_MERGE_INTO, VWX::CPerspectivePtr()));
    EXPECT_TRUE(bStayed);
    // The repository's merge says first what it could not learn offline.
    ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes.back(), STREAM_MERGE_FAILED);
    EXPECT_EQ(CProbe::Record().aMessageStyles.back(), wxOK | wxICON_EXCLAMATION);
    EXPECT_EQ(Count(CProbe::Record().aMessageBoxes, STREAM_MERGE_FAILED), 1u);
    EXPECT_EQ(QuickMerges(d.t), 0u);
  });
}

// ---- When the list is filled again ---------------------------------------------------------

// Back and forward with the same choice keeps the ticks; another source,
// another destination or another merge type fills the list again with
// nothing ticked. A merge made again asks the server for its own kind.
TEST(MergeWizardStreamGuiTest, TheListIsFilledAgainOnlyForAnotherSourceDestinationOrType)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    const auto ticked = [](wxDialog& dialog) {
      std::vector<std::string> aTicked;
      for (const std::string& strRow : ChangesetRows(dialog))
        if (strRow.compare(0, 3, "[x]") == 0)
          aTicked.push_back(strRow.substr(4, strRow.find('|') - 4));
      return aTicked;
    };
    std::vector<std::vector<std::string>> aSeen;
    const auto note = [&](wxDialog& dialog) { aSeen.push_back(ticked(dialog)); };
    // Between streams, nothing preset: destination, source, changesets.
    {
      VWX::CMergeWizard wizard(VWX::GetMainFrameWindow(), d.t.pFactory, 0, 0);
      CModalDriver tDriver;
      tDriver.Script({
        ExpectPage("Destination Stream"),
        PickDestination("demo"),
        CModalDriver::Press("btnNext"),
        PickSource(L"/demo/demo_dev"),
        CModalDriver::Press("btnNext"),
        TickChangesets({2}),
        CModalDriver::Press("btnBack"),
        CModalDriver::Press("btnNext"),
        Step(note),
        CModalDriver::Press("btnBack"),
        PickSource(L"/demo/demo_test"),
        CModalDriver::Press("btnNext"),
        Step(note),
        TickChangesets({6}),
        CModalDriver::Press("btnBack"),
        CModalDriver::Press("btnBack"),
        PickDestination("demo_dev"),
        CModalDriver::Press("btnNext"),
        CModalDriver::Press("btnNext"),
        Step(note),
        CModalDriver::Press("btnCancel"),
      });
      EXPECT_FALSE(wizard.Run());
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(aSeen, (std::vector<std::vector<std::string>>{{"2"}, {}, {}}));
    // Into the workspace: the merge type is part of the choice.
    aSeen.clear();
    CModalDriver tDriver;
    tDriver.Script({
      PickSource(L"/demo/demo_dev"),
      CModalDriver::Press("btnNext"),
      CModalDriver::Press("btnNext"),
      TickChangesets({2}),
      CModalDriver::Press("btnBack"),
      ChooseType("btnRemergeChanges"),
      CModalDriver::Press("btnNext"),
      Step(note),
      CModalDriver::Press("btnCancel"),
    });
    EXPECT_TRUE(d.pRoot->OnTreeCmd(20193, VWX::CPerspectivePtr()));
    EXPECT_EQ(aSeen, (std::vector<std::vector<std::string>>{{}}));
    EXPECT_TRUE(d.t.tServer.LogHas("submitted changesets of stream 2 kind 1"));
    EXPECT_TRUE(d.t.tServer.LogHas("submitted changesets of stream 2 kind 2"));
  });
}

// ---- The list's rows -----------------------------------------------------------------------

// The node itself on the server's rows, as the changeset page uses it: the
// placeholder row of a change without a number, and SetParams emptying it.
// Its texts and order are tested without a server.
TEST(MergeWizardStreamGuiTest, TheMergeChangesetsListShowsPlaceholderRowsAndEmptiesOnNewParams)
{
  RunOnMergeDemo({"--placeholder-changes"}, [](TMergeDemo& d) {
    VWX::CMergeChangesetsNode* pNode =
      static_cast<VWX::CMergeChangesetsNode*>(d.t.pFactory->GetMergeChangesetsNode());
    ASSERT_NE(pNode, nullptr);
    VWX::CStreamNode* pDev = StreamNode(d.t, DEMO_DEV);
    ASSERT_NE(pDev, nullptr);
    pNode->SetParams(DEMO, VWX::CStreamNodePtr(pDev), false);
    pNode->Refresh(0, true, false);
    ASSERT_GT(pNode->GetChildren().GetCount(), 1);
    // The placeholder row: light blue, no status, never collected.
    VWX::CNodePtr first = pNode->GetChildren()[0];
    ASSERT_NE(static_cast<VWX::CStreamPlaceholderNode*>(VWX::CStreamPlaceholderNodePtr(first)), nullptr)
      << "the server's row of number 0 comes first";
    EXPECT_EQ(pNode->GetChildListColTxt(first, VWX::CMergeChangesetsNode::N_STATUS_COL), VCM::CString());
    wxColour* pColour = nullptr;
    EXPECT_TRUE(first->GetListItemColour(pColour));
    ASSERT_NE(pColour, nullptr);
    EXPECT_GT(pColour->Blue(), pColour->Red()) << "light blue";

    pNode->SetParams(DEMO, VWX::CStreamNodePtr(pDev), true);
    EXPECT_EQ(pNode->GetChildren().GetCount(), 0) << "SetParams empties the list at once";
    EXPECT_TRUE(pNode->IsRemerge());

    // Every row ticked on the page: Finish would take the changesets alone.
    std::vector<unsigned int> aCollected;
    size_t nRows = 0;
    CModalDriver tDriver;
    tDriver.Script({PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"), Step([&](wxDialog& dialog) {
                      VWX::CMergeWizChangesPage* pPage = WizardOf(dialog).GetChangesPage();
                      pPage->GetListView()->CheckAllItems(true);
                      nRows = static_cast<size_t>(pPage->GetListView()->GetItemCount());
                      VRO::TChange change;
                      for (bool bMore = pPage->GetFirstSelectedChange(change); bMore;
                           bMore = pPage->GetNextSelectedChange(change))
                        aCollected.push_back(change.nID);
                    }),
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(StreamNode(d.t, DEMO)->OnTreeCmd(CMD_MERGE_INTO, VWX::CPerspectivePtr()));
    EXPECT_GT(nRows, aCollected.size()) << "the placeholder row is listed";
    EXPECT_FALSE(aCollected.empty());
    EXPECT_EQ(std::count(aCollected.begin(), aCollected.end(), 0u), 0);
  });
}

} // namespace
} // namespace KOLVEX
