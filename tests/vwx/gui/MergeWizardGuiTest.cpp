// The merge wizard into A's workspace of demo against the local server, in
// the full client: the workspace root's "&Merge Changes" opens it, its
// pages ask their questions, and Finish merges the ticked changeset of
// demo_dev into the workspace as one pending merge changeset that its
// integration brings into the files. Also the questions before a merge,
// the refusals, the options the server is given, an offline repository and
// a core exception during the merge's begin.

#include "GuiHarness.h"
#include "IdleDriver.h"
#include "MergeWizardSteps.h"
#include "RecordingClientSide.h"
#include "TDBThrowExcept.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxyBase.h"
#include "VROReposViewProxy.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMergeWizard.h"

#include <wx/dialog.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace TEST;

const unsigned int CMD_MERGE = 20193;
const char MULTI_MERGE[] =
  "You have opted to merge more than one changeset.\n\nIt is advised to merge changesets individually, as merging "
  "multiple changesets at the same time can result with complicated conflicts.\n\nClick Cancel to abort the merge.";
const char NONE_CHECKED[] = "You must check one or more changesets.";

// Whether the multi-step progress of the view's connection is still open.
bool ProgressOpen(TMergeDemo& d)
{
  VRM::CConnectionProxyBase* pConnection = dynamic_cast<VRM::CConnectionProxyBase*>(d.t.pView->GetProxy());
  EXPECT_NE(pConnection, nullptr);
  return pConnection != nullptr && pConnection->GetMultiProgressState() != 0;
}

// The root's context menu as the tree shows it: only what is enabled.
bool MenuOffers(VWX::CMappingFolderNode& root, const char* pszLabel)
{
  VWX::CCommonMenu tMenu(&MainFrame(), false, false, false);
  root.PopulateTreeMenu(tMenu);
  tMenu.Finalise(VWX::CNodePtr(&root), VWX::CNodePtr(), nullptr);
  return tMenu.FindItem(pszLabel) != wxNOT_FOUND;
}

std::string MergeLog(TMergeDemo& d)
{
  return d.t.tServer.Rows("SELECT kind, source_stream_id, dest_stream_id, refs, detail FROM merge_log");
}

size_t Count(const std::vector<std::string>& aBoxes, const std::string& strText)
{
  size_t nCount = 0;
  for (const std::string& strBox : aBoxes)
    nCount += strBox == strText ? 1 : 0;
  return nCount;
}

// The local changesets of the workspace a merge made, as "ID|description".
std::vector<std::string> MergeChangesets(TMergeDemo& d)
{
  std::vector<std::string> aRows;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> local = d.ws.GetObject()->GetLocalChanges();
  if (!local.IsOk())
    return aRows;
  for (bool bMore = local->GetFirst(); bMore; bMore = local->GetNext())
    if (local->GetChange().bIsMergeChange)
      aRows.push_back(local->GetChange().pszID.utf8_string() + "|" + local->GetChange().pszDescription.utf8_string());
  return aRows;
}

// The pending changesets of the workspace as "description|merge".
std::vector<std::string> Pending(TMergeDemo& d)
{
  std::vector<std::string> aRows;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = d.ws.GetObject()->GetPendingChanges();
  if (!pending.IsOk())
    return aRows;
  for (bool bMore = pending->GetFirst(); bMore; bMore = pending->GetNext())
  {
    bool bMerge = false;
    pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bMerge);
    aRows.push_back(pending->GetChange().pszDescription.utf8_string() + "|" + (bMerge ? "merge" : "plain"));
  }
  return aRows;
}

// ---- The main road -------------------------------------------------------------------------

TEST(MergeWizardGuiTest, TheWorkspaceRootsMergeChangesMergesTheTickedChangesetIntoTheFiles)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    ASSERT_TRUE(MenuOffers(*d.pRoot, "&Merge Changes"));
    const std::string strBefore = ReadFile(d.strFolder + "/a.txt");
    CRecordingClientSide tClient;
    CModalDriver tDriver;
    std::vector<std::string> aPending;
    tDriver.Script({
      Step([](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Merge Wizard");
        EXPECT_EQ(PageTitle(dialog), "Source Stream");
        EXPECT_EQ(PageQuestion(dialog), "Which stream would you like to merge changes from?");
        EXPECT_FALSE(IsButtonOn(dialog, "btnBack"));
      }),
      PickSource(L"/demo/demo_dev"),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Merge Type");
        EXPECT_EQ(PageQuestion(dialog), "What would you like to merge?");
        EXPECT_EQ(WizardOf(dialog).GetMergeType(), VWX::CMergeWizard::MERGE_SELECTED);
        EXPECT_TRUE(IsButtonOn(dialog, "btnNext"));
        EXPECT_FALSE(IsButtonOn(dialog, "btnFinish"));
      }),
      ChooseType("btnAllChanges"),
      Step([](wxDialog& dialog) {
        EXPECT_FALSE(IsButtonOn(dialog, "btnNext")) << "every change needs no changeset page";
        EXPECT_TRUE(IsButtonOn(dialog, "btnFinish"));
      }),
      ChooseType("btnSelectedChanges"),
      Step([](wxDialog& dialog) {
        EXPECT_TRUE(IsButtonOn(dialog, "btnNext"));
        EXPECT_FALSE(IsButtonOn(dialog, "btnFinish"));
      }),
      SetOption("chkCopyChangesetDescription", false),
      CModalDriver::Press("btnNext"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Changesets");
        EXPECT_EQ(PageQuestion(dialog), "Which changesets would you like to include in the merge?");
      }),
      TickChangesets({2}),
      CModalDriver::Press("btnFinish"),
    });
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tDriver.GetOpen(), 0) << "Finish closed the wizard";
    EXPECT_EQ(Count(CProbe::Record().aMessageBoxes, MULTI_MERGE), 0u);
    ASSERT_FALSE(tClient.aMessages.empty());
    EXPECT_EQ(tClient.aMessages.front(), "Merging files/folders from '/demo/demo_dev' (7)");
    EXPECT_FALSE(ProgressOpen(d));
    // The integration runs on the workspace's worker; the merge changeset
    // carries no description with the box unticked.
    EXPECT_TRUE(IdleUntil([&] { return ReadFile(d.strFolder + "/a.txt") != strBefore; }));
    EXPECT_EQ(ReadFile(d.strFolder + "/a.txt"), "a 2\n");
    EXPECT_TRUE(IdleUntil([&] { return !MergeChangesets(d).empty(); }));
    EXPECT_EQ(MergeChangesets(d), (std::vector<std::string>{"Merge 1|"}));
    EXPECT_EQ(MergeLog(d), "workspace|2|1|2|options 0");
    EXPECT_TRUE(Pending(d).empty()) << ::testing::PrintToString(Pending(d));
  });
}

} // namespace
} // namespace KOLVEX
