// A workspace made for a task without a stream of its own, through a test
// page of the picker that offers the task (the picker's project pages are
// not built): the task's linked stream is made once, the task becomes
// active only once the workspace exists, and the refusals are said.

#include "GuiHarness.h"
#include "ItemPickerPage.h"
#include "ModalDriver.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamDataEnum.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWorkspacePropSheetGenPg.h"
#include "WorkspaceSheetSteps.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

// Creates workspaces from a task that has no stream, by offering the task on an extra picker page
// and pressing OK in the sheet. The server is started with the task T1, which is read before the
// command, offered as a copy, and read anew afterwards to see its stream and whether it is being
// worked on. Forced answers make single steps fail, so that the order of stream, workspace and
// task activation shows in what remains.
const uint32_t TYPE_TASK = 3;

// The repository's item of that name as the server has it now.
VRO::TStreamData ItemNamed(TDemoClient& t, const wchar_t* pszName)
{
  // Stays default-constructed when nothing matches, so callers should check a field before relying
  // on it. If several items bear the name, the last one wins.
  VRO::TStreamData found;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pRepos->GetFactory()->GetReposView()->GetReposViewOnline();
  // Without an online view the reference stays empty and the loop below does not run.
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view.IsOk() ? view->GetStreamDataEnum()
                                                                  : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  VRO::TStreamData item;
  unsigned int nPosition = 0;
  // nPosition carries the place in the listing from GetFirst to each GetNext and must not be
  // changed in between.
  for (bool bMore = items.IsOk() && items->GetFirst(item, nPosition); bMore; bMore = items->GetNext(item, nPosition))
    if (item.strName == pszName)
      found = item;
  return found;
}

CModalDriver::TStep OfferItem(const VRO::TStreamData& item, bool bValid = true)
{
  // The item is copied into the step, which runs only later, when the sheet is open.
  return [item, bValid](wxDialog& dialog) {
    VWX::CStreamSelectionPanel* pPicker = GeneralPageOf(dialog)->GetPicker();
    CItemPage* pPage = new CItemPage(pPicker, item, bValid);
    pPicker->AddPickerPage(pPage, pPage, L"Task", true);
    // Comes after the page is added, so that the proposal can take the offered task into account.
    LetThePagePropose();
  };
}


std::vector<std::string> TaskServer(const char* pszExtra1 = nullptr, const char* pszExtra2 = nullptr)
{
  std::vector<std::string> aFlags = {"--repository", "demo:0x100002", "--project-item", "demo:3:T1", "--item-owner",
                                     "alice"};
  // The extras are a flag and its value, given both or not at all; only the first is tested.
  if (pszExtra1 != nullptr)
    aFlags.insert(aFlags.end(), {pszExtra1, pszExtra2});
  return aFlags;
}

} // namespace

TEST(WorkspaceCreateTaskGuiTest, ATaskGetsItsStreamOnceAndIsWorkedOnOnceTheWorkspaceExists)
{
  RunOnDemoClient(TaskServer(), [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const VRO::TStreamData task = ItemNamed(t, L"T1");
    // The test means something only if the item starts as a task without a stream; otherwise a
    // stream found later would prove nothing.
    ASSERT_EQ(task.tType, TYPE_TASK);
    ASSERT_EQ(task.nStreamId, 0u);
    CModalDriver tDriver;
    // No Cancel follows, since this OK is expected to succeed and close the sheet.
    tDriver.Script({OfferItem(task), CModalDriver::PressId(wxID_OK)});
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    // The earlier copy does not change with the server, so the item is read again.
    const VRO::TStreamData after = ItemNamed(t, L"T1");
    EXPECT_NE(after.nStreamId, 0u) << "the linked stream is made";
    EXPECT_TRUE(after.IsWorking());
    const std::vector<WIRE::TWorkspaceRecord> aOnServer = ServerWorkspaces(*t.pRepos);
    // Stops the test here if the count differs, because the lines below index the first record.
    ASSERT_EQ(aOnServer.size(), 1u);
    // Ties the workspace to the task's new stream and not to some other one.
    EXPECT_EQ(aOnServer[0].streamId, after.nStreamId);
    VWX::CMappingFolderNode* pRoot = RootOf(t, aOnServer[0].id);
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetMappingFactory()->GetWorkspace()->GetAssociatedTask(), task.nId)
      << "the first update associates the task";
  });
}

// The add refused after the stream was made: the task is not yet worked
// on, and a second OK uses the stream made by the first.
TEST(WorkspaceCreateTaskGuiTest, ARefusedAddLeavesTheTaskIdleAndTheStreamIsMadeOnce)
{
  // The forced answer refuses the first add only; the second OK in the same sheet goes through.
  RunOnDemoClient(TaskServer("--force-answer", "1:60:1@1"), [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const VRO::TStreamData task = ItemNamed(t, L"T1");
    // Both start at the values that fail the checks, so a step that never ran cannot pass for an
    // idle task with a stream.
    bool bIdleAfterRefusal = false;
    uint32_t nStreamAfterRefusal = 0;
    CModalDriver tDriver;
    tDriver.Script({OfferItem(task), CModalDriver::PressId(wxID_OK),
                    [&](wxDialog&) {
                      // Read between the two OKs, as the idle state is gone once the second has
                      // succeeded.
                      const VRO::TStreamData now = ItemNamed(t, L"T1");
                      bIdleAfterRefusal = !now.IsWorking();
                      nStreamAfterRefusal = now.nStreamId;
                    },
                    CModalDriver::PressId(wxID_OK)});
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bIdleAfterRefusal);
    EXPECT_NE(nStreamAfterRefusal, 0u);
    const VRO::TStreamData after = ItemNamed(t, L"T1");
    // A second stream made by the second OK would show as a different id here.
    EXPECT_EQ(after.nStreamId, nStreamAfterRefusal) << "one stream for the two OKs";
    EXPECT_TRUE(after.IsWorking());
    EXPECT_EQ(ServerWorkspaces(*t.pRepos).size(), 1u);
  });
}

TEST(WorkspaceCreateTaskGuiTest, RefusalsAboutTheTaskAreSaid)
{
  RunOnDemoClient(TaskServer("--force-answer", "49:3:1"), [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const VRO::TStreamData task = ItemNamed(t, L"T1");
    CModalDriver tDriver;
    // Cancel is needed because the sheet stays open after the refusal.
    tDriver.Script({OfferItem(task), CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    CProbe::Record().aMessageBoxes.clear();
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(Told("Failed to make the task active."));
    // The task is made active only after the workspace exists, so an empty list means that the
    // workspace was removed again.
    EXPECT_TRUE(ServerWorkspaces(*t.pRepos).empty()) << "the workspace is not kept";

    // The same task is offered once more, now by a page told that its item is not valid, which
    // leads to a different message.
    tDriver.Script({OfferItem(task, false), CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
    // Cleared again so that the boxes of the first part do not count for the second.
    CProbe::Record().aMessageBoxes.clear();
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(Told("Failed to create stream. The selected stream data is not valid."));
  });
}

} // namespace TEST
} // namespace KOLVEX
