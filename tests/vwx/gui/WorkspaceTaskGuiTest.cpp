// Work On Task on the workspace root, against the local server whose
// repository keeps tasks: project item 1 is a task, item 2 a feature.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXMyTaskSelectionPropSheet.h"
#include "VWXTaskSelectionPage.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int WORK_ON_TASK = 20211;
const unsigned int TASKS = 0x100000;
const unsigned int W = 0x80;

std::vector<std::string> Tasks(unsigned int nFlags)
{
  return {"--repository", "demo:" + std::to_string(nFlags), "--project-item", "demo:3:Fix the printer",
          "--project-item", "demo:2:A bigger printer"};
}

bool Queued(VWX::CNode* pNode)
{
  const VCM::CArray<VWX::CNodePtr>& aSingles = MainFrame().GetSingleRefreshNodes();
  for (int i = 0; i < aSingles.GetCount(); ++i)
  {
    if (static_cast<VWX::CNode*>(aSingles[i]) == pNode)
      return true;
  }
  return false;
}

} // namespace

// The sheet stays open on what is no task of the repository and says why;
// a task number is taken, the workspace works on that task and its local
// changesets are listed again.
TEST(WorkspaceTaskGuiTest, TheSheetTakesOnlyATaskOfTheRepository)
{
  RunWithTwoUsers(Tasks(W | 2 | TASKS), [](TTwoUsers& t) {
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(WORK_ON_TASK));
    VWX::CMyChangesetsNodePtr changesets = t.pFactoryA->GetMyChangesetsNode();
    VWX::CNode* pChangesets = static_cast<VWX::CMyChangesetsNode*>(changesets);
    ASSERT_NE(pChangesets, nullptr);
    ASSERT_FALSE(Queued(pChangesets));
    std::string strTitle;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); },
                    CModalDriver::TypeInFirstText(L"printer"), CModalDriver::PressId(wxID_OK),
                    CModalDriver::TypeInFirstText(L"-1"), CModalDriver::PressId(wxID_OK),
                    CModalDriver::TypeInFirstText(L"2"), CModalDriver::PressId(wxID_OK),
                    CModalDriver::TypeInFirstText(L"99"), CModalDriver::PressId(wxID_OK),
                    [&](wxDialog& dialog) {
                      EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u) << "nothing taken yet";
                      auto& sheet = static_cast<VWX::CMyTaskSelectionPropSheet&>(dialog);
                      sheet.GetPage()->GetNumberText()->ChangeValue(L" 1 ");
                    },
                    CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pRootA->OnTreeCmd(WORK_ON_TASK, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strTitle, "Select Tasks");
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              (std::vector<std::string>{"Please enter the number of a task.", "Please enter the number of a task.",
                                        "Couldn't find task 2 in this repository.",
                                        "Couldn't find task 99 in this repository."}));
    EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 1u);
    EXPECT_TRUE(Queued(pChangesets)) << "the local changesets are listed again";
  });
}

// Cancel associates nothing and lists nothing again; a server that cannot
// be asked keeps the sheet open.
TEST(WorkspaceTaskGuiTest, CancelAndAnOfflineServerTakeNoTask)
{
  RunWithTwoUsers(Tasks(W | 2 | TASKS), [](TTwoUsers& t) {
    VWX::CMyChangesetsNodePtr changesets = t.pFactoryA->GetMyChangesetsNode();
    VWX::CNode* pChangesets = static_cast<VWX::CMyChangesetsNode*>(changesets);
    {
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::TypeInFirstText(L"1"), CModalDriver::PressId(wxID_CANCEL)});
      t.pRootA->DoAddTask();
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u);
    EXPECT_FALSE(Queued(pChangesets));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());

    t.a.pServer->GetConnection()->GoOffline();
    {
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::TypeInFirstText(L"1"), CModalDriver::PressId(wxID_OK),
                      CModalDriver::PressId(wxID_CANCEL)});
      t.pRootA->DoAddTask();
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{"Couldn't find task 1 in this repository."});
    EXPECT_EQ(t.wsA.GetObject()->GetAssociatedTask(), 0u);
    EXPECT_FALSE(Queued(pChangesets));
  });
}

// Without the tasks bit the row is neither shown nor enabled, and the
// command does nothing.
TEST(WorkspaceTaskGuiTest, WithoutTasksTheCommandIsOff)
{
  RunWithTwoUsers(Tasks(W | 2), [](TTwoUsers& t) {
    EXPECT_FALSE(t.pRootA->OnTreeUpdateUI(WORK_ON_TASK));
    CModalDriver tDriver;
    EXPECT_TRUE(t.pRootA->OnTreeCmd(WORK_ON_TASK, VWX::CPerspectivePtr()));
    EXPECT_TRUE(tDriver.GetEntered().empty());
  });
}

} // namespace TEST
} // namespace KOLVEX
