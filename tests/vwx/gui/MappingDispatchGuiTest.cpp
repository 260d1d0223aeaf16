// The workspace node factory's dispatch of the commands chosen on workspace
// items and on items of local and pending changesets, against the local
// server with users A and B each in a workspace of demo_dev.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VROChangeItem.h"
#include "VRWWorkspace.h"
#include "VWXCommandIDs.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPendingChangesetItemNode.h"

#include <wx/dialog.h>

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CNodePtr;

const unsigned int LOCKED_BY_OTHER = 0x2;
const unsigned int LOCKED_BY_ME = 0x40;
const unsigned int ID_DELETE = 20166;

// A pending changeset's item that records the commands it is given itself.
class CRecordingPendingItem : public VWX::CPendingChangesetItemNode
{
public:
  CRecordingPendingItem(VWX::CNodeFactory* pFactory, uint32_t nID)
    : VWX::CPendingChangesetItemNode(pFactory, MakeItem(nID))
  {
  }
  bool OnTreeCmd(unsigned int nCommand, VWX::CPerspectivePtr perspective) override
  {
    aCommands.push_back(nCommand);
    aPerspectives.push_back(perspective);
    return true;
  }
  static VRO::TChangeItem MakeItem(uint32_t nID)
  {
    VRO::TChangeItem item;
    item.nItem = nID;
    item.pszChangeID = L"pending";
    return item;
  }
  std::vector<unsigned int> aCommands;
  std::vector<VWX::CPerspectivePtr> aPerspectives;
};

VRO::TChangeItem FileItemOf(VRW::CWorkspace& ws, const wchar_t* pszPath, uint32_t nNumber)
{
  unsigned int nParentID = 0;
  VRO::TFile file;
  EXPECT_TRUE(ws.GetFileDetails(VCM::CFilePath(pszPath), nParentID, file)) << pszPath;
  VRO::TChangeItem item;
  item.pszChangeID = L"default";
  item.nItem = nNumber;
  item.tFileID = file.nID;
  item.pszPath = VCM::CFilePath(pszPath);
  return item;
}

// The same item under a file ID its folder does not list: the item links
// to no workspace node.
VRO::TChangeItem UnlistedItemOf(VRW::CWorkspace& ws, const wchar_t* pszPath, uint32_t nNumber)
{
  VRO::TChangeItem item = FileItemOf(ws, pszPath, nNumber);
  item.tFileID = 987654;
  return item;
}

// The file of that name as the folder lists it now, with the state the
// listing gives it.
VWX::CMappingFileNode* ListedFile(VWX::CMappingFolderNode& folder, const wchar_t* pszName)
{
  folder.Refresh(0, true, false);
  const VCM::CArray<CNodePtr>& aChildren = folder.GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    VWX::CMappingFileNodePtr file(aChildren[i]);
    VWX::CMappingFileNode* pFile = static_cast<VWX::CMappingFileNode*>(file);
    if (pFile != nullptr && pFile->GetFile().strName == VCM::CString(pszName))
      return pFile;
  }
  return nullptr;
}

} // namespace

// Unlock of one's own locks is the factory's on a selection of several
// files; removing another's lock names one file and is not.
TEST(MappingDispatchGuiTest, LockAndUnlockOfSeveralFilesAreHandledAndTheOthersLockRemovalIsNot)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    ASSERT_TRUE(pA != nullptr && pB != nullptr);
    CBarePerspective tPsp;
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20189, Nodes({pA, pB}), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"dir", L"b.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);

    EXPECT_FALSE(t.pFactoryA->OnMappingItemMultiCmd(20191, Nodes({pA, pB}), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & LOCKED_BY_ME, LOCKED_BY_ME);

    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20190, Nodes({pA, pB}), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, 0u);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"dir", L"b.txt") & LOCKED_BY_OTHER, 0u);

    // One file alone takes the same road.
    EXPECT_TRUE(t.pFactoryA->OnMappingItemCmd(20189, CNodePtr(pB), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"dir", L"b.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    for (unsigned int nUnknown : {0u, 20102u, 20165u, 20999u})
      EXPECT_FALSE(t.pFactoryA->OnMappingItemMultiCmd(nUnknown, Nodes({pA}), VWX::CPerspectivePtr(&tPsp)))
        << nUnknown;
  });
}

// A local changeset's file item stands for its workspace file where the
// workspace listed it, and keeps its place as an empty handle where not;
// folder items and workspace nodes pass as they are.
TEST(MappingDispatchGuiTest, ChangesetFileItemsStandForTheirLoadedFileNodesOrAnEmptyHandle)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    VWX::CCurrentChangesetFileItemNode loaded(t.pFactoryA, FileItemOf(ws, L"a.txt", 1));
    VWX::CCurrentChangesetFileItemNode unloaded(t.pFactoryA, UnlistedItemOf(ws, L"dir/sub/c.txt", 2));
    VRO::TChangeItem folderItem;
    folderItem.nItem = 3;
    folderItem.nType = VRO::TChangeItem::TYPE_ADD_FOLDER;
    VWX::CCurrentChangesetFolderItemNode folder(t.pFactoryA, folderItem);
    VWX::CMappingFolderNode* pRoot = t.pRootA;

    const VCM::CArray<CNodePtr> aLinked =
      VWX::CMappingNodeFactory::GetLinkedNodes(Nodes({&unloaded, &loaded, &folder, pRoot}));
    ASSERT_EQ(aLinked.GetCount(), 4);
    EXPECT_FALSE(aLinked[0]);
    EXPECT_EQ(aLinked[1], CNodePtr(pA));
    EXPECT_EQ(aLinked[2], CNodePtr(&folder));
    EXPECT_EQ(aLinked[3], CNodePtr(pRoot));

    // The lock goes to the file of the loaded item; the empty handle is
    // passed over.
    CBarePerspective tPsp;
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20189, Nodes({&unloaded, &loaded}), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"dir/sub", L"c.txt") & LOCKED_BY_OTHER, 0u);
  });
}

// Check out of a local changeset's file items: the file of a listed one is
// checked out; one whose file the workspace has not listed is the empty
// handle it stands for, which is passed over.
TEST(MappingDispatchGuiTest, CheckOutOfChangesetItemsTakesTheListedFilesAndPassesOverTheOthers)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRW::CWorkspace& ws = *t.wsA.GetObject();
    ASSERT_NE(t.FileNodeA(L"a.txt"), nullptr);
    VWX::CCurrentChangesetFileItemNode loaded(t.pFactoryA, FileItemOf(ws, L"a.txt", 1));
    VWX::CCurrentChangesetFileItemNode unloaded(t.pFactoryA, UnlistedItemOf(ws, L"dir/sub/c.txt", 2));
    CBarePerspective tPsp;
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(20169, Nodes({&unloaded, &loaded}), VWX::CPerspectivePtr(&tPsp)));
    EXPECT_EQ(TTwoUsers::State(ws, L"", L"a.txt") & 0x1, 0x1u);
    EXPECT_EQ(TTwoUsers::State(ws, L"dir/sub", L"c.txt") & 0x1, 0u);
  });
}

// Each pending changeset item deletes itself, with the perspective that
// sent the command; nothing of the workspace is touched.
TEST(MappingDispatchGuiTest, OnlyPendingItemsEachGetTheirOwnDelete)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    CRecordingPendingItem first(t.pFactoryA, 1);
    CRecordingPendingItem second(t.pFactoryA, 2);
    CBarePerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(ID_DELETE, Nodes({&first, &second}), perspective));
    EXPECT_EQ(first.aCommands, std::vector<unsigned int>{ID_DELETE});
    EXPECT_EQ(second.aCommands, std::vector<unsigned int>{ID_DELETE});
    ASSERT_EQ(first.aPerspectives.size(), 1u);
    EXPECT_EQ(first.aPerspectives[0], perspective);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt").empty(), false);

    // With a workspace file among them the pending items still get theirs
    // and the file goes to the workspace's delete, whose question is
    // cancelled here: the file stays where it is.
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& dialog) { strTitle = dialog.GetTitle().utf8_string(); });
    t.pFactoryA->OnMappingItemMultiCmd(ID_DELETE, Nodes({&first, pA, &second}), perspective);
    EXPECT_EQ(first.aCommands.size(), 2u);
    EXPECT_EQ(second.aCommands.size(), 2u);
    EXPECT_EQ(strTitle, "Delete Files");
    EXPECT_FALSE(ReadFile(t.strFolderA + "/a.txt").empty());
  });
}

// The clipboard takes what may be copied or cut; a selection of which
// nothing may still empties it.
TEST(MappingDispatchGuiTest, CopyAndCutPutOnlyWhatMayGoOnTheClipboardAndNothingEmptiesIt)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CFrameBase* pFrame = VWX::GetMainFrameBase();
    ASSERT_NE(pFrame, nullptr);
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    VWX::CMappingClientFileNode local(t.pFactoryA, VCM::CFilePath(L"notes.md"));
    CRecordingPendingItem pending(t.pFactoryA, 1);
    CBarePerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);

    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(VWX::CMD_COPY, Nodes({&local, pA}), perspective));
    VCM::CArray<CNodePtr> aHeld;
    bool bCut = true;
    pFrame->GetCopyNodes(aHeld, bCut);
    ASSERT_EQ(aHeld.GetCount(), 1);
    EXPECT_EQ(aHeld[0], CNodePtr(pA));
    EXPECT_FALSE(bCut);

    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(VWX::CMD_CUT, Nodes({pA, &local}), perspective));
    pFrame->GetCopyNodes(aHeld, bCut);
    ASSERT_EQ(aHeld.GetCount(), 1);
    EXPECT_TRUE(bCut);

    EXPECT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(VWX::CMD_COPY, Nodes({&local, &pending}), perspective));
    pFrame->GetCopyNodes(aHeld, bCut);
    EXPECT_EQ(aHeld.GetCount(), 0);
    EXPECT_FALSE(bCut);
    EXPECT_FALSE(pFrame->HaveCopiedItems());
    EXPECT_TRUE(pending.aCommands.empty());
  });
}

// A controlled file hands its lock and unlock to the factory; the
// synchronising and the submit it leaves to its folder's selection.
TEST(MappingDispatchGuiTest, AFileLocksThroughTheFactoryAndLeavesSynchronisingToItsFolder)
{
  RunWithTwoUsers({"--repository", "demo:0x82"}, [](TTwoUsers& t) {
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    VWX::CMappingFileNode* pA = ListedFile(*t.pRootA, L"a.txt");
    ASSERT_NE(pA, nullptr);
    CBarePerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    ASSERT_TRUE(pA->OnTreeUpdateUI(20189));
    EXPECT_TRUE(pA->OnTreeCmd(20189, perspective));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);
    ASSERT_EQ(ListedFile(*t.pRootA, L"a.txt"), pA);
    EXPECT_FALSE(pA->OnTreeUpdateUI(20189)) << "locked already";
    ASSERT_TRUE(pA->OnTreeUpdateUI(20190));
    EXPECT_TRUE(pA->OnTreeCmd(20190, perspective));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, 0u);

    for (unsigned int nCommand : {20100u, 20101u, 20115u})
      EXPECT_FALSE(pA->OnTreeCmd(nCommand, perspective)) << nCommand;
  });
}

// The folders' selections go to the factory first; what it leaves is the
// node framework's, which asks every selected node.
TEST(MappingDispatchGuiTest, AFolderSelectionGoesToTheFactoryAndElseToEachNode)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    CRecordingPendingItem pending(t.pFactoryA, 1);
    CBarePerspective tPsp;
    const VWX::CPerspectivePtr perspective(&tPsp);
    EXPECT_TRUE(t.pRootA->OnListMultiCmd(20189, Nodes({pA}), perspective));
    EXPECT_EQ(TTwoUsers::State(*t.wsB.GetObject(), L"", L"a.txt") & LOCKED_BY_OTHER, LOCKED_BY_OTHER);

    EXPECT_TRUE(t.pRootA->OnListMultiCmd(20126, Nodes({&pending}), perspective));
    EXPECT_EQ(pending.aCommands, std::vector<unsigned int>{20126});
  });
}

} // namespace TEST
} // namespace KOLVEX
