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
#include "VRMConnectionProxy.h"
#include "VRMConnectionProxyBase.h"
#include "VRMServerDisconnected.h"
#include "VCMString.h"
#include "VROReposViewProxy.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXMappingFolderNode.h"
#include "VWXMergeWizard.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/xrc/xmlres.h>
#include <wx/menu.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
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

// Read once the client's workers are done: the store is busy while the
// integration runs.
std::string MergeLog(TMergeDemo& d)
{
  EXPECT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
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
      aRows.push_back(local->GetChange().pszID.ToUTF8String() + "|" + local->GetChange().pszDescription.ToUTF8String());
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
    aRows.push_back(pending->GetChange().pszDescription.ToUTF8String() + "|" + (bMerge ? "merge" : "plain"));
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
    // The integration runs on the workspace's worker; the merge changeset
    // carries no description with the box unticked.
    EXPECT_TRUE(IdleUntil([&] { return ReadFile(d.strFolder + "/a.txt") != strBefore; }));
    EXPECT_EQ(ReadFile(d.strFolder + "/a.txt"), "a 2\n");
    EXPECT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
    EXPECT_EQ(tClient.aMessages, (std::vector<std::string>{"Merging files/folders from '/demo/demo_dev' (7)",
                                                           "Integrating pending changesets (3)"}));
    EXPECT_FALSE(ProgressOpen(d)) << "both ended";
    EXPECT_EQ(MergeChangesets(d), (std::vector<std::string>{"Merge 1|"}));
    EXPECT_EQ(MergeLog(d), "workspace|2|1|2|options 0");
    EXPECT_TRUE(Pending(d).empty()) << ::testing::PrintToString(Pending(d));
  });
}

// ---- Questions and refusals ---------------------------------------------------------------

// Every change of the source asks first; Cancel keeps the wizard on the
// type page with nothing sent. With selected changesets, Finish needs a
// tick, and two ticks ask the same question.
TEST(MergeWizardGuiTest, FinishAsksBeforeAMultipleMergeAndRefusesAnEmptyChoice)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    CModalDriver tDriver;
    std::vector<std::string> aBoxesAfterAll;
    tDriver.Script({
      PickSource(L"/demo/demo_dev"),
      CModalDriver::Press("btnNext"),
      ChooseType("btnAllChanges"),
      AnswerBoxesWith(wxID_CANCEL),
      CModalDriver::Press("btnFinish"),
      Step([&](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Merge Type") << "the wizard stays";
        aBoxesAfterAll = CProbe::Record().aMessageBoxes;
        EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{wxOK | wxCANCEL | wxICON_EXCLAMATION}));
      }),
      ChooseType("btnSelectedChanges"),
      CModalDriver::Press("btnNext"),
      AnswerBoxesWith(wxID_OK),
      CModalDriver::Press("btnFinish"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Changesets");
        ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
        EXPECT_EQ(CProbe::Record().aMessageBoxes.back(), NONE_CHECKED);
        EXPECT_EQ(CProbe::Record().aMessageStyles.back(), wxOK | wxICON_EXCLAMATION);
      }),
      TickChangesets({2, 3}),
      ExpectTicksDrawn({2, 3}),
      AnswerBoxesWith(wxID_CANCEL),
      CModalDriver::Press("btnFinish"),
      Step([](wxDialog& dialog) {
        EXPECT_EQ(PageTitle(dialog), "Changesets") << "Cancel keeps the page";
        EXPECT_EQ(CProbe::Record().aMessageBoxes.back(), MULTI_MERGE);
      }),
      CModalDriver::Press("btnCancel"),
    });
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aBoxesAfterAll, (std::vector<std::string>{MULTI_MERGE}));
    EXPECT_EQ(Count(CProbe::Record().aMessageBoxes, MULTI_MERGE), 2u);
    EXPECT_EQ(MergeLog(d), "");
    EXPECT_FALSE(d.t.tServer.LogHas(" code=173 ")) << "no merge begun";
  });
}

// ---- Options and descriptions --------------------------------------------------------------

// Each option box alone gives the server its bit; with the description box
// ticked, the merge changeset is described by the changesets' own
// descriptions, a blank line between two.
TEST(MergeWizardGuiTest, TheOptionsReachTheServerAndTheDescriptionsTheMergeChangeset)
{
  struct TCase
  {
    const char* pszOption;
    std::vector<unsigned int> aTicks;
    std::string strLog;
    std::string strDescription;
  };
  const TCase aCases[] = {
    {"chkBaselessMerges", {2}, "workspace|2|1|2|options 16", ""},
    {"chkAccept4WayConflicts", {2}, "workspace|2|1|2|options 32", ""},
    {"chkAllow4WayMerge", {2}, "workspace|2|1|2|options 64", ""},
    // The descriptions in the list's order, the newest first.
    {nullptr, {2, 3}, "workspace|2|1|2,3|options 0", "{3}\n\n{2}\n"},
  };
  for (const TCase& c : aCases)
    RunOnMergeDemo({}, [&](TMergeDemo& d) {
      std::map<unsigned int, std::string> mapDescriptions;
      CModalDriver tDriver;
      tDriver.Script({
        PickSource(L"/demo/demo_dev"),
        CModalDriver::Press("btnNext"),
        SetOption("chkCopyChangesetDescription", c.pszOption == nullptr),
        Step([&](wxDialog& dialog) {
          if (c.pszOption != nullptr)
            SetOption(c.pszOption, true)(dialog);
        }),
        CModalDriver::Press("btnNext"),
        TickChangesets(c.aTicks),
        Step([&](wxDialog& dialog) { mapDescriptions = ChangesetDescriptions(dialog); }),
        CModalDriver::Press("btnFinish"),
      });
      EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
      EXPECT_EQ(tDriver.GetOpen(), 0) << c.strLog;
      // The workspace is the integration's until its worker ends.
      EXPECT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; })) << c.strLog;
      std::string strDescription = c.strDescription;
      for (const auto& one : mapDescriptions)
      {
        const std::string strKey = "{" + std::to_string(one.first) + "}";
        const size_t nAt = strDescription.find(strKey);
        if (nAt != std::string::npos)
          strDescription.replace(nAt, strKey.size(), one.second);
      }
      EXPECT_EQ(MergeChangesets(d), (std::vector<std::string>{"Merge 1|" + strDescription})) << c.strLog;
      EXPECT_EQ(MergeLog(d), c.strLog);
    });
}

// The description box's state outlives the wizard, Cancel included.
TEST(MergeWizardGuiTest, TheDescriptionChoiceIsKeptAfterCancel)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    ASSERT_TRUE(VRO::COptionsConfig().GetKeepMergeChangesetDescription()) << "ticked at first";
    CModalDriver tDriver;
    tDriver.Script({PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"),
                    SetOption("chkCopyChangesetDescription", false), CModalDriver::Press("btnCancel")});
    bool bStartsUnticked = false;
    tDriver.Script({PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"), Step([&](wxDialog& dialog) {
                      wxCheckBox* pBox = wxDynamicCast(
                        dialog.FindWindow(wxXmlResource::GetXRCID("chkCopyChangesetDescription")), wxCheckBox);
                      ASSERT_NE(pBox, nullptr);
                      bStartsUnticked = !pBox->GetValue();
                    }),
                    CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
    EXPECT_FALSE(VRO::COptionsConfig().GetKeepMergeChangesetDescription());
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
    EXPECT_TRUE(bStartsUnticked) << "the next wizard";
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(MergeLog(d), "");
  });
}

// ---- Offline and exceptions ----------------------------------------------------------------

// The repository gone before Finish: nothing is sent, the wizard stays with
// its progress closed; a core exception during the merge's begin shows its
// text once and leaves the wizard open too.
TEST(MergeWizardGuiTest, AnOfflineRepositoryAndACoreExceptionKeepTheWizardOpen)
{
  struct TCase
  {
    const char* pszWhat;
    std::function<void(TMergeDemo&)> fnBreak;
    std::function<void()> fnMend;
    std::vector<std::string> aBoxes;
    long nStyle;
  };
  const std::string strLost = VRM::EServerDisconnected().GetErrorMessage().utf8_string();
  const TCase aCases[] = {
    {"offline", [](TMergeDemo& d) { d.t.pServer->GetConnection()->GoOffline(); }, [] {}, {}, 0},
    {"an exception", [](TMergeDemo&) { TDB::SetThrowExceptOnBeginMerge(true); },
     [] { TDB::SetThrowExceptOnBeginMerge(false); }, {strLost}, wxOK | wxICON_ERROR},
  };
  for (const TCase& c : aCases)
    RunOnMergeDemo({}, [&](TMergeDemo& d) {
      CRecordingClientSide tClient;
      CModalDriver tDriver;
      bool bStayed = false;
      bool bProgressOpen = true;
      tDriver.Script({
        PickSource(L"/demo/demo_dev"),
        CModalDriver::Press("btnNext"),
        CModalDriver::Press("btnNext"),
        TickChangesets({2}),
        Step([&](wxDialog&) { c.fnBreak(d); }),
        CModalDriver::Press("btnFinish"),
        Step([&](wxDialog& dialog) {
          c.fnMend();
          bStayed = PageTitle(dialog) == "Changesets";
          bProgressOpen = ProgressOpen(d);
        }),
        CModalDriver::Press("btnCancel"),
      });
      EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr())) << c.pszWhat;
      c.fnMend();
      EXPECT_TRUE(bStayed) << c.pszWhat;
      EXPECT_FALSE(bProgressOpen) << c.pszWhat;
      EXPECT_EQ(CProbe::Record().aMessageBoxes, c.aBoxes) << c.pszWhat;
      if (c.nStyle != 0)
      {
        EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{c.nStyle})) << c.pszWhat;
      }
      EXPECT_EQ(MergeLog(d), "") << c.pszWhat;
    });
}

// ---- Help ----------------------------------------------------------------------------------

TEST(MergeWizardGuiTest, HelpOpensTheWorkspaceMergePage)
{
  RunOnMergeDemo({}, [](TMergeDemo& d) {
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnHelp"), CModalDriver::Press("btnCancel")});
    EXPECT_TRUE(d.pRoot->OnTreeCmd(CMD_MERGE, VWX::CPerspectivePtr()));
    EXPECT_EQ(MainFrameBase().GetLastHelpLocation().ToUTF8String(), "kolvex-admin-guide:ch05s07.html");
  });
}

} // namespace
} // namespace KOLVEX
