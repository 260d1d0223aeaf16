// The client-only folder (read from the disk: folders, then files, hidden
// ones and links included) and the deleted folder (read from its revision
// record in the workspace database): their listings, tree children,
// images and command states.

#include "MappingFolderListingFixture.h"
#include "VRODeletedFolder.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFolderNode.h"

#include <cstdio>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;
using TEST::MappingFolderListingFixture;
using TChild = MappingFolderListingFixture::TChild;

// Nodes come from the fixture's factory, as raw pointers that the tests go on using. Folders must
// be made on the disk before a listing is asked for.
class MappingClientFolderNodeTest : public MappingFolderListingFixture
{
protected:
  // The cast is unchecked and rests on the factory method giving this class. Asking for a path
  // that already has a node updates that node, which the ignore test below uses on purpose.
  CMappingClientFolderNode* Folder(const wchar_t* pszPath)
  {
    return static_cast<CMappingClientFolderNode*>(m_pFactory->GetMappingClientFolderNode(VCM::CFilePath(pszPath)));
  }
  // Walks what the node holds at the moment; the tests call Refresh first so that it holds the
  // present state of the disk. The one cursor must be handed from the first call to the next ones.
  std::vector<TChild> TreeChildren(CNode& node)
  {
    CNodePtr child;
    unsigned int nCursor = 0;
    VCM::CArray<CNodePtr> aChildren;
    for (bool bMore = node.GetFirstTreeChildItem(child, nCursor); bMore;
         bMore = node.GetNextTreeChildItem(child, nCursor))
      aChildren.Add(child);
    return Children(aChildren);
  }
};

TEST_F(MappingClientFolderNodeTest, IsBuiltAsALocalFolder)
{
  MakeDir("cf");
  CMappingClientFolderNode* pNode = Folder(L"cf");
  EXPECT_EQ(pNode->GetType(), CLIENT_FOLDER);
  EXPECT_TRUE(pNode->CanOpen());
  EXPECT_FALSE(pNode->IsTreeLeaf());
  EXPECT_FALSE(pNode->CanCut());
  EXPECT_FALSE(pNode->CanCopy());
  EXPECT_FALSE(pNode->CanPaste());
  EXPECT_TRUE(pNode->IsMultiSelect());
  EXPECT_TRUE(pNode->ExistsOnClient());
  EXPECT_FALSE(pNode->ExistsOnServer());
  EXPECT_EQ(pNode->GetNameColTxt(), L"cf");
  // A plain folder has the images 26 and 25; an ignored one has 24 and 23, as a later test shows.
  EXPECT_EQ(pNode->GetTreeImage(false), 26);
  EXPECT_EQ(pNode->GetTreeImage(true), 25);
}

TEST_F(MappingClientFolderNodeTest, ListsFoldersThenFilesWithHiddenNamesAndALinkAsAFile)
{
  MakeDir("cf");
  MakeDir("cf/sub");
  MakeDir("cf/.hiddendir");
  WriteFile("cf/.hidden", 1);
  WriteFile("cf/plain.c", 1);
  MakeLink("sub", "cf/ln");
  MakeLink("nowhere", "cf/dangling");
  CMappingClientFolderNode* pNode = Folder(L"cf");
  VCM::CArray<CNodePtr> aList;
  EXPECT_TRUE(pNode->DoRefreshEx(aList));
  const std::vector<TChild> aChildren = Children(aList);
  ASSERT_EQ(aChildren.size(), 6u);
  // The link to a directory stands in the first group, among the folders, and yet is a file node.
  // Sets are compared because the disk decides the order inside a group; only the border between
  // the groups is fixed.
  const std::set<TChild> folders = {{CLIENT_FOLDER, "sub"}, {CLIENT_FOLDER, ".hiddendir"}, {CLIENT_FILE, "ln"}};
  EXPECT_EQ(Group(aChildren, 0, 3), folders);
  const std::set<TChild> files = {{CLIENT_FILE, ".hidden"}, {CLIENT_FILE, "plain.c"}, {CLIENT_FILE, "dangling"}};
  EXPECT_EQ(Group(aChildren, 3, 3), files);
  // Any of the three may come first, the link included. Its path has two segments, such as cf and
  // sub.
  const auto* pSub = dynamic_cast<const CFolderItemNode*>(static_cast<CNode*>(aList[0]));
  ASSERT_NE(pSub, nullptr);
  EXPECT_EQ(pSub->GetPath().GetSegmentCount(), 2) << "below the folder's own path";

  // The tree shows only the folders; the link to a directory has no children.
  pNode->Refresh(0, true, false);
  const std::vector<TChild> aTree = TreeChildren(*pNode);
  const std::set<TChild> treeFolders(aTree.begin(), aTree.end());
  EXPECT_EQ(treeFolders, (std::set<TChild>{{CLIENT_FOLDER, "sub"}, {CLIENT_FOLDER, ".hiddendir"}}));
  // The set above would hide a folder listed twice, so the number is checked as well.
  EXPECT_EQ(aTree.size(), 2u);

  // Gone from the disk: nothing more.
  for (const char* pszName : {"cf/sub", "cf/.hiddendir"})
    ASSERT_EQ(std::remove(LocalPath(pszName).c_str()), 0);
  for (const char* pszName : {"cf/.hidden", "cf/plain.c", "cf/ln", "cf/dangling"})
    ASSERT_EQ(std::remove(LocalPath(pszName).c_str()), 0);
  ASSERT_EQ(std::remove(LocalPath("cf").c_str()), 0);
  // Emptied first, so that the count below speaks of the second listing alone. That listing still
  // returns true although the directory is gone.
  aList.RemoveAll(false);
  EXPECT_TRUE(pNode->DoRefreshEx(aList));
  EXPECT_EQ(aList.GetCount(), 0);
  pNode->Refresh(0, true, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  // The refresh has dropped the children the node held from the earlier one.
  EXPECT_FALSE(pNode->GetFirstChildItem(child, nCursor));
}

// One case of a command table: bW sets the feature bits to 0x80 or to 0, bIgnored picks the node
// in the ignore test, and bAllowed is the answer expected.
struct TCommandRow
{
  unsigned int nCommand;
  bool bW;
  bool bIgnored;
  bool bAllowed;
};

TEST_F(MappingClientFolderNodeTest, AnIgnoredFolderShowsImage24AndOffersNoAddNoExclude)
{
  MakeDir("build");
  MakeDir("src");
  // Added before the nodes are made, because a node keeps its ignored image until it is updated,
  // as the end of this test shows.
  m_pWorkspace->GetDB()->AddIgnorePattern(L"build", true);
  CMappingClientFolderNode* pIgnored = Folder(L"build");
  CMappingClientFolderNode* pPlain = Folder(L"src");
  EXPECT_TRUE(pIgnored->ShouldBeIgnored());
  EXPECT_EQ(pIgnored->GetTreeImage(false), 24);
  EXPECT_EQ(pIgnored->GetTreeImage(true), 23);
  EXPECT_EQ(pPlain->GetTreeImage(false), 26);

  // No connection here: Exclude, which asks the server's version, is off.
  const TCommandRow aRows[] = {
    {20104, true, false, true},  {20104, true, true, false},  {20104, false, false, false},
    {20165, true, true, true},   {20165, false, false, false}, {20166, true, true, true},
    {20166, false, false, false}, {20195, true, false, false}, {20195, true, true, false},
    {20171, true, false, false}, {20301, true, false, false}, {20174, true, false, false},
  };
  for (const TCommandRow& row : aRows)
  {
    // Set anew for each row, so no row depends on the one before it.
    SetFeatures(row.bW ? 0x80 : 0);
    CMappingClientFolderNode* pNode = row.bIgnored ? pIgnored : pPlain;
    EXPECT_EQ(pNode->IsCommandAllowed(row.nCommand), row.bAllowed) << row.nCommand << " W " << row.bW;
    // Rename is built and the node's own (the window tests run it); revert
    // and add are built too; deleting is built and reaches the factory
    // (WorkspaceDeleteGuiTest); the others come with their own work.
    const bool bBuilt = row.nCommand == 20174 || row.nCommand == 20165 || row.nCommand == 20104 || row.nCommand == 20166;
    EXPECT_EQ(pNode->OnTreeUpdateUI(row.nCommand), bBuilt && row.bAllowed) << row.nCommand;
    // Sent just when refused, so that no revert starts here. The command still counts as handled,
    // and the perspective it is given is empty.
    if (row.nCommand == 20165 && !row.bAllowed)
    {
      EXPECT_TRUE(pNode->OnTreeCmd(row.nCommand, CPerspectivePtr())) << "handled, nothing asked";
    }
  }

  // The rules change: the image follows once the parent's listing updates
  // the node.
  m_pWorkspace->GetDB()->RemoveIgnorePattern(L"build", true);
  EXPECT_EQ(pIgnored->GetTreeImage(false), 24);
  // Called for its effect on the node that pIgnored already points to; the result is not needed.
  Folder(L"build");
  EXPECT_EQ(pIgnored->GetTreeImage(false), 26);
  // This relies on the feature bit left set by the last row of the table.
  EXPECT_TRUE(pIgnored->IsCommandAllowed(20104));
}

// The expected value is the factory's own answer, not a fixed one: the test holds that the node
// passes the question on, whatever the answer is, for no nodes and for two.
TEST_F(MappingClientFolderNodeTest, SeveralSelectedItemsAskTheFactory)
{
  MakeDir("one");
  MakeDir("two");
  CMappingClientFolderNode* pOne = Folder(L"one");
  VCM::CArray<CNodePtr> aNodes;
  EXPECT_EQ(pOne->OnListMultiUpdateUI(20166, aNodes), m_pFactory->OnMappingItemMultiUpdateUI(20166, aNodes))
    << "an empty selection";
  aNodes.Add(CNodePtr(pOne));
  aNodes.Add(CNodePtr(Folder(L"two")));
  for (unsigned int nCommand : {20104u, 20166u, 20195u, 20141u})
    EXPECT_EQ(pOne->OnListMultiUpdateUI(nCommand, aNodes), m_pFactory->OnMappingItemMultiUpdateUI(nCommand, aNodes))
      << nCommand;
}

// Derived from the client folder's fixture for its TreeChildren; the tests of that fixture are not
// run again for this one.
class MappingDelFolderNodeTest : public MappingClientFolderNodeTest
{
protected:
  // Just the ID and the name are filled in. The ID finds the record in the workspace database, so
  // the tests must use one that the database holds, or one it lacks on purpose.
  CMappingDelFolderNode* Deleted(uint32_t nID, const wchar_t* pszName)
  {
    VRO::TDeletedFolder folder;
    folder.nID = nID;
    folder.strName = pszName;
    return static_cast<CMappingDelFolderNode*>(m_pFactory->GetMappingDelFolderNode(folder, 1, VCM::CFilePath(pszName)));
  }
};

TEST_F(MappingDelFolderNodeTest, ListsWhatItsRevisionRecordHolds)
{
  CMappingDelFolderNode* pNode = Deleted(3, L"gone");
  EXPECT_EQ(pNode->GetType(), DEL_FOLDER);
  EXPECT_EQ(pNode->GetTreeImage(false), 22);
  EXPECT_EQ(pNode->GetTreeImage(true), 22);
  EXPECT_FALSE(pNode->IsMultiSelect());
  EXPECT_FALSE(pNode->ExistsOnClient());
  EXPECT_TRUE(pNode->ExistsOnServer());
  EXPECT_FALSE(pNode->CanOpen());
  EXPECT_EQ(pNode->GetNameColTxt(), L"gone");
  VCM::CArray<CNodePtr> aList;
  EXPECT_TRUE(pNode->DoRefreshEx(aList));
  // Compared as a vector, so the order counts here: the folder comes before the file. The tree
  // below shows the folder alone.
  EXPECT_EQ(Children(aList), (std::vector<TChild>{{DEL_FOLDER, "sub"}, {DEL_FILE, "x.c"}}));
  pNode->Refresh(0, true, false);
  EXPECT_EQ(TreeChildren(*pNode), (std::vector<TChild>{{DEL_FOLDER, "sub"}}));

  // A folder the database does not know, or one never got (no changeset),
  // lists nothing.
  aList.RemoveAll(false);
  // A missing record is no failure: the listing returns true and stays empty.
  EXPECT_TRUE(Deleted(99, L"unknown")->DoRefreshEx(aList));
  EXPECT_EQ(aList.GetCount(), 0);
  AddFolder(6, 1, L"neverGot", true, 0);
  EXPECT_TRUE(Deleted(6, L"neverGot")->DoRefreshEx(aList));
  EXPECT_EQ(aList.GetCount(), 0);
}

TEST_F(MappingDelFolderNodeTest, OffersRevertAndReinstateOnlyWithTheFeature)
{
  CMappingDelFolderNode* pNode = Deleted(3, L"gone");
  const TCommandRow aRows[] = {{20174, true, false, true},   {20192, true, false, true}, {20174, false, false, false},
                               {20192, false, false, false}, {20171, true, false, false}, {20301, true, false, false},
                               {20104, true, false, false},  {20166, true, false, false}};
  for (const TCommandRow& row : aRows)
  {
    SetFeatures(row.bW ? 0x80 : 0);
    EXPECT_EQ(pNode->IsCommandAllowed(row.nCommand), row.bAllowed) << row.nCommand << " W " << row.bW;
    // Revert and reinstating are built (WorkspaceRevertGuiTest,
    // WorkspaceReinstateGuiTest).
    EXPECT_EQ(pNode->OnTreeUpdateUI(row.nCommand), (row.nCommand == 20174 || row.nCommand == 20192) && row.bAllowed)
      << row.nCommand;
    // Revert and reinstating are left out because calling them could start the work itself. The
    // other commands come back as not handled, unlike the client folder's refused 20165, which
    // returns true.
    if (row.nCommand != 20174 && row.nCommand != 20192)
    {
      EXPECT_FALSE(pNode->OnTreeCmd(row.nCommand, CPerspectivePtr())) << row.nCommand;
    }
  }
}

} // namespace
} // namespace KOLVEX
