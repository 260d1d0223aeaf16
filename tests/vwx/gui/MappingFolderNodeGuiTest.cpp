// What the workspace folder node asks of the main frame: word that the
// workspaces changed when the root's server status moves, and the
// workspace's own perspective when the root is activated in a list.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "MappingFileNodeFixture.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MainFrame;
using TEST::RunInFullClient;

class MappingFolderNodeGuiTest : public TEST::MappingItemFixture
{
protected:
  // The server's head against changeset 3, which the workspace has.
  void SetHead(uint32_t nHead)
  {
    VDB::TWSStreamRecord tStream;
    tStream.StreamKey = 1;
    tStream.RootFolderID = 5;
    tStream.SyncChangesetID = 3;
    tStream.HeadChangesetID = nHead;
    m_pWorkspace->GetDB()->PutStreamRecord(tStream);
  }
};

TEST_F(MappingFolderNodeGuiTest, AStatusChangeFromAKnownStatusTellsTheFrameOnce)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    SetHead(3);
    CMappingFolderNode tRoot(m_pFactory.get(), VRO::TFolder(), 0, VCM::CFilePath());
    const unsigned int nBefore = MainFrame().GetWorkspaceUpdateCount();
    EXPECT_EQ(tRoot.GetServerStatus(), 1);
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nBefore) << "from 0 nothing is said";
    tRoot.UpdateServerStatus();
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nBefore) << "no change";
    SetHead(4);
    tRoot.UpdateServerStatus();
    EXPECT_EQ(tRoot.GetServerStatus(), 2);
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nBefore + 1);
    tRoot.UpdateServerStatus();
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nBefore + 1) << "once";
  });
}

TEST_F(MappingFolderNodeGuiTest, TheRootOpensItsPerspectiveFromTheWorkspacesAndMyTasksPerspectivesOnly)
{
  TEST::CGuiHome tHome;
  RunInFullClient([this] {
    VRO::TFolder tFolder;
    tFolder.nID = 7;
    CMappingFolderNode tRoot(m_pFactory.get(), VRO::TFolder(), 0, VCM::CFilePath());
    CMappingFolderNode tSub(m_pFactory.get(), tFolder, 5, VCM::CFilePath(L"src"));
    const struct
    {
      TPspType nType;
      CMappingFolderNode* pNode;
      bool bOpens;
    } aRows[] = {{PSP_WORKSPACES, &tRoot, true}, {PSP_MY_TASKS, &tRoot, true}, {PSP_ISSUES, &tRoot, false},
                 {PSP_WORKSPACE, &tRoot, false}, {PSP_WORKSPACES, &tSub, false}};
    for (const auto& row : aRows)
    {
      MainFrame().CreateWorkspacePerspective(CMappingFolderNodePtr());
      TEST::CBarePerspective tPerspective(row.nType);
      EXPECT_EQ(row.pNode->OnListActivateItem(CPerspectivePtr(&tPerspective)), row.bOpens) << row.nType;
      EXPECT_EQ(MainFrame().GetPendingWorkspace().operator->(), row.bOpens ? row.pNode : nullptr) << row.nType;
    }
    EXPECT_FALSE(tRoot.OnListActivateItem(CPerspectivePtr())) << "no perspective";
    // The frame would open it at its next idle turn, after the node is gone.
    MainFrame().CreateWorkspacePerspective(CMappingFolderNodePtr());
  });
}

} // namespace
} // namespace KOLVEX
