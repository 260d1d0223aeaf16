// The workspace paths a selection of workspace nodes stands for, in A's
// workspace of demo_dev (a.txt, dir/a.txt, dir/b.txt, dir/sub/c.txt)
// against the local server.

#include "GuiHarness.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VCMIntegrations.h"
#include "VROChangeItem.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderItemNode;
using VWX::CNodePtr;

// The outcome of one GetFilePaths call in a form the tests can compare. The vector keeps the order
// and any repeats, so comparing it checks both.
struct TPaths
{
  std::vector<std::string> aPaths;
  bool bHasFolders = false;
};

// Runs the selection through A's factory in the order given. The paths are turned into UTF-8
// strings so that a failed comparison prints readable text.
TPaths PathsOf(TTwoUsers& t, std::initializer_list<VWX::CNode*> aList, CMappingFolderItemNode::TGetState nState)
{
  VCM::CArray<CNodePtr> aNodes;
  for (VWX::CNode* pNode : aList)
    aNodes.Add(CNodePtr(pNode));
  VCM::CArray<VCM::CFilePath> aPaths;
  TPaths result;
  // The two null pointers stand for the incoming and outgoing entry lists, so only paths and the
  // folder flag are asked for here; the last test passes real lists.
  t.pFactoryA->GetFilePaths(aNodes, nState, aPaths, result.bHasFolders, nullptr, nullptr);
  for (int i = 0; i < aPaths.GetCount(); ++i)
    result.aPaths.push_back(aPaths[i].GeneratePath().utf8_string());
  return result;
}

// An entry list whose entry i holds i + 1 integrations, so that the
// entries carried over can be told apart.
VCM::CArray<VCM::TIntegrations> Entries(int nCount)
{
  VCM::CArray<VCM::TIntegrations> aEntries;
  for (int i = 0; i < nCount; ++i)
  {
    VCM::TIntegrations entry;
    // The bound includes i, so even entry 0 holds one integration and differs from a default-made
    // entry: Entries(3) gives sizes 1, 2 and 3.
    for (int j = 0; j <= i; ++j)
      entry.aIntegrations.Add(VCM::TIntegration());
    aEntries.Add(entry);
  }
  return aEntries;
}

} // namespace

TEST(WorkspaceFilePathsGuiTest, FilesStandForThemselvesAndFoldersForTheirFilesOfTheState)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    // Checks out one of the three files under dir, so that the two states asked for below give
    // different, non-empty answers for the same folder.
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"dir/a.txt"));
    WriteFile(t.strFolderA + "/local.txt", "local\n");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFileNode* pB = t.FileNodeA(L"dir/b.txt");
    VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    VWX::CMappingFolderNode* pSub = t.FolderNodeA(L"dir/sub");
    ASSERT_TRUE(pA != nullptr && pB != nullptr && pDir != nullptr && pSub != nullptr);
    // The table below keeps a raw pointer taken from this handle, so the handle has to stay in
    // scope until the loop is over.
    VWX::CMappingClientFileNodePtr local = t.pFactoryA->GetMappingClientFileNode(VCM::CFilePath(L"local.txt"));

    struct TCase
    {
      const char* pszWhat;
      // An initializer_list does not own its elements. The arrays behind the braces in aCases live
      // as long as aCases itself; a list assigned to this member later would point at an array
      // already gone.
      std::initializer_list<VWX::CNode*> aNodes;
      CMappingFolderItemNode::TGetState nState;
      std::vector<std::string> aPaths;
      bool bHasFolders;
    };
    // Paths are expected in selection order with repeats kept: in the last case dir gives
    // dir/b.txt and dir/sub/c.txt, then the file node gives dir/b.txt again. The folder flag tells
    // what was selected, not what was found, so dir/sub sets it while giving no path.
    const TCase aCases[] = {
      {"a local-only file", {static_cast<VWX::CMappingClientFileNode*>(local)},
       CMappingFolderItemNode::GET_NOT_CHECKED_OUT, {}, false},
      {"a file whatever its state", {pA}, CMappingFolderItemNode::GET_CHECKED_OUT, {"a.txt"}, false},
      {"a folder's files not checked out, depth first", {pDir}, CMappingFolderItemNode::GET_NOT_CHECKED_OUT,
       {"dir/b.txt", "dir/sub/c.txt"}, true},
      {"a folder's checked-out files", {pDir}, CMappingFolderItemNode::GET_CHECKED_OUT, {"dir/a.txt"}, true},
      {"a folder without checked-out files", {pSub}, CMappingFolderItemNode::GET_CHECKED_OUT, {}, true},
      {"a folder and a file in it", {pDir, pB}, CMappingFolderItemNode::GET_NOT_CHECKED_OUT,
       {"dir/b.txt", "dir/sub/c.txt", "dir/b.txt"}, true},
    };
    for (const TCase& tCase : aCases)
    {
      const TPaths result = PathsOf(t, tCase.aNodes, tCase.nState);
      // These are EXPECTs so that one failing case does not hide the later ones; the case's text
      // tells which one failed.
      EXPECT_EQ(result.aPaths, tCase.aPaths) << tCase.pszWhat;
      EXPECT_EQ(result.bHasFolders, tCase.bHasFolders) << tCase.pszWhat;
    }
  });
}

// A local changeset's file item stands for its workspace file while the
// factory holds that node; without it the item gives nothing.
TEST(WorkspaceFilePathsGuiTest, AChangesetFileItemStandsForItsLoadedWorkspaceFile)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    VRO::TChangeItem linked;
    // The item is matched to the loaded node by this file ID, so it is taken from the node itself.
    linked.tFileID = pA->GetFile().nID;
    linked.pszPath = VCM::CFilePath(L"a.txt");
    VRO::TChangeItem unloaded;
    // An ID for which the factory is expected to hold no file node; no path is set either.
    unloaded.tFileID = 987654;
    VWX::CCurrentChangesetFileItemNodePtr item = t.pFactoryA->GetCurrentChangesetFileItemNode(linked);
    VWX::CCurrentChangesetFileItemNodePtr lost = t.pFactoryA->GetCurrentChangesetFileItemNode(unloaded);
    // The item without a node goes first, so the test also shows that it does not end the walk
    // before the linked one is reached.
    const TPaths result = PathsOf(t,
                                  {static_cast<VWX::CCurrentChangesetFileItemNode*>(lost),
                                   static_cast<VWX::CCurrentChangesetFileItemNode*>(item)},
                                  CMappingFolderItemNode::GET_NOT_CHECKED_OUT);
    EXPECT_EQ(result.aPaths, std::vector<std::string>{"a.txt"});
    EXPECT_FALSE(result.bHasFolders);
  });
}

// The entry of each node that gave a path goes along, a folder's once for
// all of its files; a node that gave none leaves its entry behind.
TEST(WorkspaceFilePathsGuiTest, TheEntriesOfTheNodesThatGavePathsAreCarriedOnceEach)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    WriteFile(t.strFolderA + "/local.txt", "local\n");
    VWX::CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    VWX::CMappingFolderNode* pDir = t.FolderNodeA(L"dir");
    ASSERT_TRUE(pA != nullptr && pDir != nullptr);
    VWX::CMappingClientFileNodePtr local = t.pFactoryA->GetMappingClientFileNode(VCM::CFilePath(L"local.txt"));
    VCM::CArray<CNodePtr> aNodes;
    // The node that gives no path is put first, so that the entries kept change position: input
    // entries 1 and 2 must arrive as output entries 0 and 1.
    aNodes.Add(CNodePtr(static_cast<VWX::CMappingClientFileNode*>(local)));
    aNodes.Add(CNodePtr(pDir));
    aNodes.Add(CNodePtr(pA));
    const VCM::CArray<VCM::TIntegrations> aIn = Entries(3);
    VCM::CArray<VCM::TIntegrations> aOut;
    VCM::CArray<VCM::CFilePath> aPaths;
    bool bHasFolders = false;
    t.pFactoryA->GetFilePaths(aNodes, CMappingFolderItemNode::GET_NOT_CHECKED_OUT, aPaths, bHasFolders, &aIn, &aOut);
    // Nothing is checked out in this test, so dir gives all three of its files and a.txt makes the
    // fourth path.
    EXPECT_EQ(aPaths.GetCount(), 4);
    // Has to stop the test on a wrong count, because the next lines index both entries.
    ASSERT_EQ(aOut.GetCount(), 2);
    // Sizes identify the entries: 2 is input entry 1, the folder's, and 3 is input entry 2, the
    // file's. Size 1, the local file's, must not appear.
    EXPECT_EQ(aOut[0].aIntegrations.GetCount(), 2) << "the folder's entry, once";
    EXPECT_EQ(aOut[1].aIntegrations.GetCount(), 3) << "the file's";
  });
}

} // namespace TEST
} // namespace KOLVEX
