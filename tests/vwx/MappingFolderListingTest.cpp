// A workspace folder's listing: the root's extra nodes, the database's
// folders, deleted folders, files and deleted files, then what only the
// disk holds, matched by exact name against the controlled items.

#include "MappingFolderListingFixture.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VDBIterator.h"
#include "VROFileEnum.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"

#include <cstdio>
#include <thread>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;
using TEST::MappingFolderListingFixture;
using TChild = MappingFolderListingFixture::TChild;

// Lists a workspace folder through DoRefreshEx and compares the children, reduced to type and
// name, with what the database and the disk were given. The fixture fills both before each test,
// and a test adds its own records and files before it lists. The protected helpers are made public
// again because the lambdas of the edge-case table stand outside the class and reach everything
// through a reference to it; a helper that a new row needs must be named here too.
class MappingFolderListingTest : public MappingFolderListingFixture
{
public:
  // For the table of edge cases.
  using MappingFolderListingFixture::AddFile;
  using MappingFolderListingFixture::AddFolder;
  using MappingFolderListingFixture::MakeDir;
  using MappingFolderListingFixture::MakeLink;
  using MappingItemFixture::m_pFactory;
  using MappingItemFixture::SetFeatures;
  using MappingItemFixture::LocalPath;
  using MappingItemFixture::WriteFile;

  // The node is asked for anew on each call, yet the tests read counts from one call that a
  // listing through another call set. They depend on the factory giving the same root back.
  CMappingFolderNode* Root() { return static_cast<CMappingFolderNode*>(m_pFactory->GetMappingNode()); }
  // Calls DoRefreshEx directly, so it lists even where Refresh would decline, as for a removed
  // workspace. The nodes are turned into plain type and name pairs, with an empty name for a node
  // that is no workspace item, such as PENDING.
  std::vector<TChild> List(CMappingFolderNode* pNode, bool* pAnswer = nullptr)
  {
    VCM::CArray<CNodePtr> aChildren;
    const bool bAnswer = pNode->DoRefreshEx(aChildren);
    if (pAnswer != nullptr)
      *pAnswer = bAnswer;
    return Children(aChildren);
  }
};

TEST_F(MappingFolderListingTest, TheRootListsEachGroupInItsOrderWithoutTheMetadataFolders)
{
  MakeDir("_KOLVEX");
  // The name differs from the metadata folder's by one character at its end, so a comparison by
  // prefix would wrongly drop it.
  MakeDir(".kolvex2");
  MakeDir("newdir");
  WriteFile(".hidden", 1);
  WriteFile("local.txt", 1);
  MakeLink("dir", "ln");
  bool bAnswer = false;
  const std::vector<TChild> aChildren = List(Root(), &bAnswer);
  EXPECT_TRUE(bAnswer);
  // Seven nodes in a fixed order, three local files and three entries of the local folder group
  // make 13. It must be an ASSERT, as the iterator range below reads seven elements.
  ASSERT_EQ(aChildren.size(), 13u);
  const std::vector<TChild> aFixed = {{LOCAL_CHANGESETS, ""}, {PENDING, ""},    {SUBMITTED, ""},
                                    {FOLDER, "dir"},        {DEL_FOLDER, "gone"}, {FILE_, "a.txt"},
                                    {DEL_FILE, "old.txt"}};
  EXPECT_EQ(std::vector<TChild>(aChildren.begin(), aChildren.begin() + 7), aFixed);
  // old.txt is listed twice: as a deleted file in place 6 and, since the disk still has it, as a
  // local file here. A deleted record does not hide a file on disk.
  const std::set<TChild> localFiles = {{CLIENT_FILE, ".hidden"}, {CLIENT_FILE, "local.txt"}, {CLIENT_FILE, "old.txt"}};
  EXPECT_EQ(Group(aChildren, 7, 3), localFiles) << "hidden names and a name only a deleted file has are listed";
  // The link is typed as a file but stands among the directories in places 10 to 12. Sets are
  // compared because the order within a group is the disk's.
  const std::set<TChild> localFolders = {{CLIENT_FOLDER, ".kolvex2"}, {CLIENT_FILE, "ln"}, {CLIENT_FOLDER, "newdir"}};
  EXPECT_EQ(Group(aChildren, 10, 3), localFolders) << "a link to a directory is a file; .kolvex and _KOLVEX never";
  // Deleted and local-only items do not count: "gone" and "newdir" leave the folder count at 1, as
  // old.txt and local.txt do the file count.
  EXPECT_EQ(Root()->GetFolderCount(), 1u);
  EXPECT_EQ(Root()->GetFileCount(), 1u);

  // The same items give the same nodes.
  VCM::CArray<CNodePtr> aFirst, aSecond;
  Root()->DoRefreshEx(aFirst);
  Root()->DoRefreshEx(aSecond);
  ASSERT_EQ(aFirst.GetCount(), aSecond.GetCount());
  for (int i = 0; i < aFirst.GetCount(); ++i)
    EXPECT_EQ(static_cast<CNode*>(aFirst[i]), static_cast<CNode*>(aSecond[i])) << i;
}

// A file listed again keeps its node; its path follows each move or rename
// the database records, and stands when nothing moved.
TEST_F(MappingFolderListingTest, AListedFilesPathFollowsItsFolderAndName)
{
  // The root is listed first so that the factory has a node for file 10 to find. The array also
  // stays in scope for the whole test, while pDir points at one of its nodes.
  VCM::CArray<CNodePtr> aRoot;
  Root()->DoRefreshEx(aRoot);
  CMappingFolderNode* pDir = nullptr;
  for (int i = 0; i < aRoot.GetCount(); ++i)
    if (aRoot[i].GetType() == NODE_TYPE_MAPPING_FOLDER)
      pDir = static_cast<CMappingFolderNode*>(static_cast<CNode*>(aRoot[i]));
  ASSERT_NE(pDir, nullptr);
  const CNodePtr file(m_pFactory->FindMappingFileNode(10));
  ASSERT_TRUE(file);
  struct TRow
  {
    const char* pszWhat;
    uint32_t nFolder;
    const wchar_t* pszName;
    const wchar_t* pszPath;
  };
  // The rows build on each other, so their order matters: the path goes from a.txt to dir/a.txt,
  // to dir/b.txt and back to a.txt. The last row has to undo both a move and a rename in one
  // listing.
  const TRow aRows[] = {{"nothing moved", 1, L"a.txt", L"a.txt"},
                        {"moved into a folder", 2, L"a.txt", L"dir/a.txt"},
                        {"renamed there", 2, L"b.txt", L"dir/b.txt"},
                        {"moved back under its first name", 1, L"a.txt", L"a.txt"}};
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(row.pszWhat);
    // File 10 is known, so this updates its record. The revision stays 5, which leaves the folder
    // and the name as the only changes for the listing to notice.
    AddFile(10, row.nFolder, row.pszName, 5, false);
    // The folder that now holds the file is the one listed; the folder it left is not refreshed
    // first.
    VCM::CArray<CNodePtr> aChildren;
    (row.nFolder == 1 ? Root() : pDir)->DoRefreshEx(aChildren);
    bool bListed = false;
    for (int i = 0; i < aChildren.GetCount(); ++i)
      bListed = bListed || static_cast<CNode*>(aChildren[i]) == static_cast<CNode*>(file);
    EXPECT_TRUE(bListed) << "the same node";
    EXPECT_EQ(static_cast<CMappingFileNode*>(static_cast<CNode*>(file))->GetPath(), VCM::CFilePath(row.pszPath));
  }
}

// A folder listed again and again unchanged still shows what changes
// behind the client's back at its next refresh: a head revision another
// connection writes to the workspace database, and a file grown on disk.
TEST_F(MappingFolderListingTest, AChangeBehindTheClientsBackShowsAtTheNextRefresh)
{
  // Three unchanged listings come first, so that anything kept from one refresh to the next is in
  // place when the change arrives.
  for (int i = 0; i < 3; ++i)
  {
    VCM::CArray<CNodePtr> aChildren;
    Root()->DoRefreshEx(aChildren);
  }
  const CNodePtr file(m_pFactory->FindMappingFileNode(10));
  ASSERT_TRUE(file);
  CMappingFileNode* pFile = static_cast<CMappingFileNode*>(static_cast<CNode*>(file));
  // The starting state is pinned here, or the later expectations would prove no change. The 3
  // bytes of a.txt show as "1 KB", while 5000 bytes, about 4.9 KB, show as "4 KB" below: the size
  // is cut to whole units but does not fall to 0 for a small file.
  ASSERT_EQ(pFile->GetFileState() & VRO::CFileEnum::STATE_OUT_OF_DATE, 0u);
  ASSERT_EQ(pFile->GetSizeColTxt(), "1 KB");

  // GetDB is called inside the thread, which gives the write a connection of its own, and
  // CloseThreadDB closes it before the thread ends.
  std::thread other([this] {
    {
      // The walk ends before the thread's connection closes under it.
      VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
      VDB::TFileRecord record;
      record.FileID = 10;
      VDB::CIterator<VDB::TFileRecord> it(pDB->GetFileTable(), 0, nullptr);
      // The search needs just the FileID and fills in the rest of the record, so the update below
      // changes the head revision and writes the other fields back as they were. Head 7 against
      // revision 5 makes the file out of date.
      if (it.GetEqual(&record, false))
      {
        record.HeadRevision = 7;
        pDB->Update(pDB->GetFileTable(), record);
      }
    }
    m_pWorkspace->CloseThreadDB();
  });
  // The join puts the write before the refresh; without it the listing could run first and the
  // result would depend on timing.
  other.join();
  VCM::CArray<CNodePtr> aAfterWrite;
  Root()->DoRefreshEx(aAfterWrite);
  EXPECT_NE(pFile->GetFileState() & VRO::CFileEnum::STATE_OUT_OF_DATE, 0u) << "the other connection's head revision";

  WriteFile("a.txt", 5000);
  VCM::CArray<CNodePtr> aAfterGrowth;
  Root()->DoRefreshEx(aAfterGrowth);
  EXPECT_EQ(pFile->GetSizeColTxt(), "4 KB") << "the file as the refresh found it on disk";
}

// One row per edge case: what the test adds to the fixture, and what the
// listing must then hold.
struct TEdgeRow
{
  const char* pszCase;
  // Plain function pointers, so the lambdas can capture nothing and hand state from prepare to
  // check through the test object, the database and the disk.
  void (*prepare)(MappingFolderListingTest&);
  void (*check)(MappingFolderListingTest&);
};

const TEdgeRow EDGE_ROWS[] = {
  {"bit 0x80 clear: neither local changesets nor active issues, even with issue tracking",
   [](MappingFolderListingTest& t) { t.SetFeatures(0x02); },
   [](MappingFolderListingTest& t) {
     const auto aChildren = t.List(t.Root());
     // An ASSERT leaves just the lambda it stands in, which is enough here to keep the indexing
     // below from running past the end.
     ASSERT_GE(aChildren.size(), 3u);
     EXPECT_EQ(aChildren[0].nType, PENDING);
     EXPECT_EQ(aChildren[1].nType, SUBMITTED);
     EXPECT_EQ(aChildren[2].nType, FOLDER);
   }},
  {"bits 0x80 and 0x02: active issues last of the extra nodes",
   [](MappingFolderListingTest& t) { t.SetFeatures(0x82); },
   [](MappingFolderListingTest& t) {
     const auto aChildren = t.List(t.Root());
     ASSERT_GE(aChildren.size(), 5u);
     EXPECT_EQ(aChildren[0].nType, LOCAL_CHANGESETS);
     // Places 0 to 2 hold local changesets, pending and submitted, so active issues take place 3
     // and the first folder moves to 4.
     EXPECT_EQ(aChildren[3].nType, ACTIVE_ISSUES);
     EXPECT_EQ(aChildren[4].nType, FOLDER);
   }},
  {"a controlled file named like a link hides it",
   [](MappingFolderListingTest& t) {
     t.MakeLink("dir", "ln");
     t.AddFile(13, 1, L"ln", 1, false);
   },
   [](MappingFolderListingTest& t) {
     const auto aChildren = t.List(t.Root());
     EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{FILE_, "ln"}), 1);
     EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FILE, "ln"}), 0);
   }},
  {"a local directory named like a controlled file is still a local folder",
   [](MappingFolderListingTest& t) {
     // A directory on disk is matched against the controlled folders, not the files, so file 13
     // does not hide it.
     t.AddFile(13, 1, L"both", 1, false);
     t.MakeDir("both");
   },
   [](MappingFolderListingTest& t) {
     const auto aChildren = t.List(t.Root());
     EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FOLDER, "both"}), 1);
   }},
  {"names match exactly: A.TXT is a local file beside a.txt",
   [](MappingFolderListingTest& t) { t.WriteFile("A.TXT", 1); },
   [](MappingFolderListingTest& t) {
     // This needs a disk that tells case apart; otherwise writing A.TXT would have overwritten
     // a.txt and there would be no second file to list.
     const auto aChildren = t.List(t.Root());
     EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FILE, "A.TXT"}), 1);
     EXPECT_EQ(std::count(aChildren.begin(), aChildren.end(), TChild{CLIENT_FILE, "a.txt"}), 0);
   }},
  {"a folder gone from the disk lists no local-only items",
   [](MappingFolderListingTest& t) {
     t.AddFolder(5, 1, L"nodisk", false, 9);
     t.MakeDir("nodisk");
     t.WriteFile("nodisk/local.txt", 1);
   },
   [](MappingFolderListingTest& t) {
     VRO::TFolder folder;
     folder.nID = 5;
     auto* pNode = static_cast<CMappingFolderNode*>(
       t.m_pFactory->GetMappingFolderNode(folder, 1, VCM::CFilePath(L"nodisk")));
     EXPECT_TRUE(pNode->ExistsOnClient());
     EXPECT_EQ(t.List(pNode), (std::vector<TChild>{{CLIENT_FILE, "local.txt"}}));
     // The file goes first because std::remove deletes a directory only when it is empty.
     ASSERT_EQ(std::remove(t.LocalPath("nodisk/local.txt").c_str()), 0);
     ASSERT_EQ(std::remove(t.LocalPath("nodisk").c_str()), 0);
     bool bAnswer = false;
     EXPECT_TRUE(t.List(pNode, &bAnswer).empty());
     EXPECT_TRUE(bAnswer);
     // The returned node is not needed: the call is made for its effect on the node of folder 5,
     // which pNode already points to.
     t.m_pFactory->GetMappingFolderNode(folder, 1, VCM::CFilePath(L"nodisk"));
     EXPECT_FALSE(pNode->ExistsOnClient()) << "asked again when the parent lists it";
   }},
};

class MappingFolderListingEdgeTest : public MappingFolderListingTest, public ::testing::WithParamInterface<TEdgeRow>
{
};

TEST_P(MappingFolderListingEdgeTest, Holds)
{
  SCOPED_TRACE(GetParam().pszCase);
  // A fatal failure inside prepare ends just that function, so check still runs and may report
  // further failures that follow from the first.
  GetParam().prepare(*this);
  GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(Listing, MappingFolderListingEdgeTest, ::testing::ValuesIn(EDGE_ROWS));

TEST_F(MappingFolderListingTest, AWorkspaceWhoseDatabaseCannotBeOpenedListsNothingAndKeepsItsCounts)
{
  // Sets the counts to 1, the values that the failed listing further down must leave alone.
  List(Root());
  ASSERT_EQ(Root()->GetFolderCount(), 1u);
  // Closing the database forces the next listing to open it again. A plain file then stands where
  // its folder was, so it can be neither found nor created.
  m_pWorkspace->CloseDB();
  const std::string strMeta = LocalPath(".kolvex");
  ASSERT_EQ(std::rename(strMeta.c_str(), (strMeta + ".away").c_str()), 0);
  WriteFile(".kolvex", 1);
  bool bAnswer = false;
  EXPECT_TRUE(List(Root(), &bAnswer).empty());
  EXPECT_TRUE(bAnswer);
  EXPECT_EQ(Root()->GetFolderCount(), 1u);
  EXPECT_EQ(Root()->GetFileCount(), 1u);
  // The blocking file has to go first, as a directory cannot be renamed onto a plain file.
  ASSERT_EQ(std::remove(strMeta.c_str()), 0);
  ASSERT_EQ(std::rename((strMeta + ".away").c_str(), strMeta.c_str()), 0);
}

// The node itself no longer refreshes: the repository's listing drops it.
TEST_F(MappingFolderListingTest, ARemovedWorkspaceListsNothingAndTheRootIsNotRefreshedAgain)
{
  CMappingFolderNode* pRoot = Root();
  pRoot->Refresh(0, true, false);
  CNodePtr child;
  unsigned int nCursor = 0;
  EXPECT_TRUE(pRoot->GetFirstChildItem(child, nCursor));
  pRoot->SetRemoved(true);
  bool bAnswer = false;
  EXPECT_TRUE(List(pRoot, &bAnswer).empty());
  EXPECT_TRUE(bAnswer);
  // Had this refresh run, the empty listing seen above would have taken the children away. That a
  // first child is still found shows it did nothing.
  pRoot->Refresh(0, true, false);
  nCursor = 0;
  EXPECT_TRUE(pRoot->GetFirstChildItem(child, nCursor));
  EXPECT_EQ(pRoot->GetTreeTxt(), "") << "it shows nothing";
}

TEST_F(MappingFolderListingTest, AFolderAboveTheMappedFoldersShowsFoldersOnly)
{
  // Two maps below the stream's root: the root lies above both.
  TEST::CTempDir other;
  VDB::TMappingRecord record;
  record.MappingID = 1;
  record.ConnectionID = 1;
  record.ReposID = 1;
  record.StreamID = 4;
  // The two arrays are parallel: entry 0 maps "dir" to the fixture's folder and entry 1 maps "doc"
  // to the other. The fixture's folder must come first, as the first map's folder holds the
  // database with the fixture's records.
  VCM::CArray<VCM::CFilePath> aStreams, aLocals;
  aStreams.Add(VCM::CFilePath(L"dir"));
  aStreams.Add(VCM::CFilePath(L"doc"));
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(m_tDir.GetPath())));
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(other.GetPath())));
  record.SetMultiPathEntries(aStreams, aLocals);
  m_pWorkspace->CloseDB();
  m_pWorkspace->SetFromRecord(record);
  MakeDir("newdir");
  WriteFile("local.txt", 1);
  const std::vector<TChild> aChildren = List(Root());
  const std::vector<TChild> aExpected = {{LOCAL_CHANGESETS, ""}, {PENDING, ""},          {SUBMITTED, ""},
                                       {FOLDER, "dir"},        {DEL_FOLDER, "gone"},   {CLIENT_FOLDER, "newdir"}};
  EXPECT_EQ(aChildren, aExpected) << "no files, deleted files or local-only files";
  EXPECT_EQ(Root()->GetFileCount(), 0u);
  EXPECT_EQ(Root()->GetToolTipTxt(), wxString()) << "two local folders: no tooltip";
}

TEST_F(MappingFolderListingTest, TheRootsTooltipIsItsOneLocalFolder)
{
  EXPECT_EQ(Root()->GetToolTipTxt(), wxString::FromUTF8(m_tDir.GetPath()));
  CMappingFolderNode alone(nullptr, VRO::TFolder(), 0, VCM::CFilePath());
  EXPECT_EQ(alone.GetToolTipTxt(), wxString()) << "no factory";
}

// Three items are added one after another and stay: a file add of "dir", a folder add of
// "dir/inner" and a folder add of "dir". Just the third has both the right type and exactly the
// folder's path.
TEST_F(MappingFolderListingTest, AFolderIsBeingAddedOnlyWithAnAddFolderItemOfItsPath)
{
  VRO::TFolder folder;
  folder.nID = 2;
  auto* pDir = static_cast<CMappingFolderNode*>(m_pFactory->GetMappingFolderNode(folder, 1, VCM::CFilePath(L"dir")));
  EXPECT_FALSE(pDir->IsFolderBeingAdded());
  VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
  VDB::TChangeRecord change;
  change.ChangeID = 1;
  change.IDText = L"1";
  change.IsDefault = true;
  pDB->Add(pDB->GetChangeTable(), change);
  VDB::TChangeItemRecord item;
  item.nID = 1;
  item.nChangeID = 1;
  item.nType = VDB::TChangeItemRecord::TYPE_ADD;
  item.strName = L"dir";
  pDB->Add(pDB->GetChangeItemTable(), item);
  EXPECT_FALSE(pDir->IsFolderBeingAdded()) << "a file's add of that path";
  item.nID = 2;
  item.nType = VDB::TChangeItemRecord::TYPE_ADD_FOLDER;
  item.strName = L"dir/inner";
  pDB->Add(pDB->GetChangeItemTable(), item);
  EXPECT_FALSE(pDir->IsFolderBeingAdded()) << "another folder's add";
  item.nID = 3;
  // The type is still TYPE_ADD_FOLDER from the item before, as the record is reused and only the
  // changed fields are set.
  item.strName = L"dir";
  pDB->Add(pDB->GetChangeItemTable(), item);
  EXPECT_TRUE(pDir->IsFolderBeingAdded());
  EXPECT_FALSE(Root()->IsFolderBeingAdded());
  CMappingFolderNode alone(nullptr, VRO::TFolder(), 0, VCM::CFilePath());
  EXPECT_FALSE(alone.IsFolderBeingAdded());
}

TEST_F(MappingFolderListingTest, TheServerStatusNeedsAnOnlineRepository)
{
  EXPECT_FALSE(Root()->RefreshServerStatus(true)) << "the repository is offline";
  CMappingFolderNode alone(nullptr, VRO::TFolder(), 0, VCM::CFilePath());
  EXPECT_FALSE(alone.RefreshServerStatus(false));
}

} // namespace
} // namespace KOLVEX
