// The workspace's stream lock and the removal of another user's file
// lock, against the local server with users A and B.

#include "GuiHarness.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

const unsigned int UNLOCK_OTHERS = 20191;
const unsigned int LOCKED_BY_OTHER = 0x2;
const unsigned int LOCKED_BY_ME = 0x40;

bool Lock(VRW::CWorkspace& ws, const wchar_t* pszPath)
{
  unsigned int nParentID = 0;
  VRO::TFile file;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  return ws.GetFileDetails(VCM::CFilePath(pszPath), nParentID, file) && proxy.IsOk() &&
         proxy->AddFileLock(file.nID, file.strName, true) == VRW::frSuccess && !proxy->Commit(false);
}

// A's node of a.txt after A heard from the server who locks what.
VWX::CMappingFileNode* AsNodeOfA(TTwoUsers& t)
{
  t.wsA.GetObject()->RefreshServerStatus(true);
  return t.FileNodeA(L"a.txt");
}

// The node takes the server's lock states as the folder's listing gives
// them (the workspace's file record holds none).
void TakeListedState(TTwoUsers& t, VWX::CMappingFileNode& file)
{
  VRO::TFile tListed = file.GetFile();
  tListed.nState = static_cast<uint16_t>(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt"));
  file.UpdateFile(tListed, file.GetPath());
}

} // namespace

// While A holds the stream's lock the root shows it and B cannot submit;
// after the unlock B can.
TEST(WorkspaceStreamLockGuiTest, ALockedStreamShowsOnTheRootAndRefusesBsSubmit)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const unsigned int nNotified = MainFrame().GetWorkspaceUpdateCount();
    t.pRootA->LockStream(true);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << ::testing::PrintToString(CProbe::Record().aMessageBoxes);
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nNotified + 1u) << "a lock tells the frame";
    EXPECT_TRUE(t.wsA.GetObject()->IsStreamLocked());
    EXPECT_EQ(static_cast<int>(t.pRootA->GetTreeImage(false)), 85);
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "B's text\n");
    EXPECT_NE(SubmitAll(*t.wsB.GetObject(), L"refused"), 0u);

    t.pRootA->LockStream(false);
    EXPECT_FALSE(t.wsA.GetObject()->IsStreamLocked());
    EXPECT_EQ(SubmitAll(*t.wsB.GetObject(), L"taken"), 0u);
  });
}

// A lock the server refuses (B holds it) or one without the server fails
// and says which, and the frame hears of no change.
TEST(WorkspaceStreamLockGuiTest, AFailedLockOrUnlockSaysWhich)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const std::string strLock = "Failed to lock stream.\nPlease consult the event log for further information.";
    const std::string strUnlock = "Failed to unlock stream.\nPlease consult the event log for further information.";
    ASSERT_EQ(t.wsB.GetObject()->LockStream(true), 0);
    const unsigned int nNotified = MainFrame().GetWorkspaceUpdateCount();
    t.pRootA->LockStream(true);
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nNotified) << "a refused lock";
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strLock});
    EXPECT_FALSE(t.wsA.GetObject()->IsStreamLocked());
    ASSERT_EQ(t.wsB.GetObject()->LockStream(false), 0);

    t.a.pServer->GetConnection()->GoOffline();
    t.pRootA->LockStream(true);
    t.pRootA->LockStream(false);
    EXPECT_EQ(MainFrame().GetWorkspaceUpdateCount(), nNotified) << "no server";
    EXPECT_EQ(CProbe::Record().aMessageBoxes, (std::vector<std::string>{strLock, strLock, strUnlock}));
    EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{260, 260, 260}));
    EXPECT_FALSE(t.wsA.GetObject()->IsStreamLocked());
  });
}

// With the right, A removes B's lock after one question per stream node;
// No leaves the lock and asks again next time.
TEST(WorkspaceStreamLockGuiTest, TheRightToRemoveAnothersLockAsksOncePerStreamNode)
{
  RunWithTwoUsers({"--connection-access", "0x2100", "--repository", "demo:130"}, [](TTwoUsers& t) {
    ASSERT_TRUE(Lock(*t.wsB.GetObject(), L"a.txt"));
    VWX::CMappingFileNode* pFile = AsNodeOfA(t);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    ASSERT_NE(t.pFactoryA->GetStreamFactory(), nullptr);
    TakeListedState(t, *pFile);

    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    ASSERT_TRUE(pFile->OnTreeUpdateUI(UNLOCK_OTHERS));
    EXPECT_TRUE(pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr()));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Are you sure you want to remove this file lock?\n\n Locks held for "
                                                 "this file in any Shelved Changeset or Review will be removed.");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0], 1162);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, LOCKED_BY_ME) << "No kept it";

    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr());
    EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), 2u) << "asked again after No";
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, 0u);

    ASSERT_TRUE(Lock(*t.wsB.GetObject(), L"a.txt"));
    pFile = AsNodeOfA(t);
    TakeListedState(t, *pFile);
    pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr());
    EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), 2u) << "not asked again in the same stream";
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, 0u);
  });
}

// A removal the server refuses (the lock went meanwhile) says so.
TEST(WorkspaceStreamLockGuiTest, ARefusedRemovalSaysSo)
{
  RunWithTwoUsers({"--connection-access", "0x2100", "--repository", "demo:130"}, [](TTwoUsers& t) {
    ASSERT_TRUE(Lock(*t.wsB.GetObject(), L"a.txt"));
    VWX::CMappingFileNode* pFile = AsNodeOfA(t);
    ASSERT_NE(pFile, nullptr);
    TakeListedState(t, *pFile);
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr());
    ASSERT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, 0u);
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u) << "the question only";

    // The node still shows the lock it listed; the server has none left.
    ASSERT_TRUE(pFile->OnTreeUpdateUI(UNLOCK_OTHERS));
    pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr());
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 2u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[1],
              "Failed to unlock file.\nPlease consult the event log for further information.");
  });
}

TEST(WorkspaceStreamLockGuiTest, WithoutTheRightTheRemovalIsDisabled)
{
  RunWithTwoUsers({"--repository", "demo:130"}, [](TTwoUsers& t) {
    ASSERT_TRUE(Lock(*t.wsB.GetObject(), L"a.txt"));
    VWX::CMappingFileNode* pFile = AsNodeOfA(t);
    ASSERT_NE(pFile, nullptr);
    TakeListedState(t, *pFile);
    ASSERT_EQ(pFile->GetFile().nState & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    EXPECT_FALSE(pFile->OnTreeUpdateUI(UNLOCK_OTHERS));
    EXPECT_TRUE(pFile->OnTreeCmd(UNLOCK_OTHERS, VWX::CPerspectivePtr()));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, LOCKED_BY_ME);
  });
}

} // namespace TEST
} // namespace KOLVEX
