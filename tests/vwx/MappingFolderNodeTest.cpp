// The workspace folder node: the root's captions, changes count and
// server status with their images and colours, a mapped sub-folder's
// name, the status bar text, the order of a folder's children, and when
// the node refreshes.

#include "MappingFileNodeFixture.h"
#include "TempHome.h"
#include "TestNode.h"
#include "VCMFilePath.h"
#include "VCMShortPath.h"
#include "VDBChangeItemRecord.h"
#include "VDBChangeRecord.h"
#include "VDBWSStreamRecord.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROOptionsConfig.h"
#include "VRWWSDatabase.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXNodeCallLog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::MappingItemFixture;

// Counts the listings the folder nodes start while it lives.
class CListingCount
{
public:
  // Starts from zero, because the count is static and would otherwise carry over from an earlier
  // test. The observer is one global hook, so two counters must not live at once: the second would
  // reset the first one's count, and whichever dies first would unhook the other.
  CListingCount()
  {
    Count() = 0;
    CNodeCallLog::SetObserver(&Note);
  }
  ~CListingCount() { CNodeCallLog::SetObserver(nullptr); }
  // Copies are ruled out because a copy's destructor would remove the observer while the original
  // is still counting.
  CListingCount(const CListingCount&) = delete;
  CListingCount& operator=(const CListingCount&) = delete;
  int Get() const { return Count(); }

private:
  // The count is static because the observer is a plain function without an object to write to.
  // Holding it inside a function gives it an initial value without a definition outside the class.
  static int& Count()
  {
    static int s_nCount = 0;
    return s_nCount;
  }
  // The log reports calls by name, and just "DoRefresh" adds one. The node is ignored, so a
  // listing of any folder counts, not just that of the node under test.
  static void Note(const CNode*, const char* pszCall) { Count() += std::string(pszCall) == "DoRefresh" ? 1 : 0; }
};

// Builds folder nodes directly on the fixture's factory instead of asking the factory for them, so
// each starts with no status or changes count kept from before. The helpers describe the
// workspace, its stream and its changesets first; a test then makes the node and reads its
// captions, images and status. Nodes belong to the fixture and tests get raw pointers.
class MappingFolderNodeTest : public MappingItemFixture
{
protected:
  // The workspace's names, maps and stream as a record would give them;
  // each pair is a stream path and its local folder.
  void Describe(const wchar_t* pszFriendly, const wchar_t* pszStream,
                const std::vector<std::pair<std::wstring, std::string>>& aMaps, bool bStreamLocked = false)
  {
    VDB::TMappingRecord tRecord;
    tRecord.MappingID = 1;
    tRecord.ConnectionID = 1;
    tRecord.ReposID = 1;
    tRecord.StreamID = 4;
    tRecord.Name = L"ws-name";
    tRecord.FriendlyName = pszFriendly;
    tRecord.StreamPath = pszStream;
    tRecord.StreamLocked = bStreamLocked;
    // Parallel arrays: entry i of one belongs to entry i of the other. The order counts, since the
    // first map's folder holds the database and IsMappedFolder gives a map's place in this list.
    VCM::CArray<VCM::CFilePath> aStreams, aLocals;
    for (const auto& map : aMaps)
    {
      aStreams.Add(VCM::CFilePath(wxString(map.first)));
      aLocals.Add(VCM::CFilePath(wxString::FromUTF8(map.second)));
    }
    tRecord.SetMultiPathEntries(aStreams, aLocals);
    // The database is closed before the maps change, so that the next GetDB opens the one in the
    // folder that is now first and not the one still open from before.
    m_pWorkspace->CloseDB();
    m_pWorkspace->SetFromRecord(tRecord);
  }
  // The workspace as the fixture has it, the stream's root in its folder.
  void DescribeSimple(const wchar_t* pszFriendly, const wchar_t* pszStream = L"/demo/demo_dev",
                      bool bStreamLocked = false)
  {
    // An empty stream path stands for the stream's root, so the whole stream maps to the one
    // folder.
    Describe(pszFriendly, pszStream, {{L"", m_tDir.GetPath()}}, bStreamLocked);
  }
  // The server's head against what the workspace was brought to.
  void SetHead(uint32_t nHead, uint32_t nSync = 3)
  {
    // The same key is written each time, so a second call replaces the stream's record and a test
    // can move the head. The root folder ID 5 is what CheckFolderID later takes over.
    VDB::TWSStreamRecord tStream;
    tStream.StreamKey = 1;
    tStream.RootFolderID = 5;
    tStream.SyncChangesetID = nSync;
    tStream.HeadChangesetID = nHead;
    m_pWorkspace->GetDB()->PutStreamRecord(tStream);
  }
  // A local changeset with that many items.
  void AddLocalChange(uint32_t nChangeID, int nItems)
  {
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::TChangeRecord tChange;
    tChange.ChangeID = nChangeID;
    tChange.IDText = VCM::CString(wxString::Format(L"c%u", nChangeID));
    pDB->Add(pDB->GetChangeTable(), tChange);
    for (int i = 0; i < nItems; ++i)
    {
      VDB::TChangeItemRecord tItem;
      // IDs are the changeset's number times 100 plus the place: changeset 1 with two items gives
      // 100 and 101, changeset 2 gives 200. They stay distinct up to 100 items in a changeset. The
      // names do repeat, f0.txt being in both, and the tests expect it to be counted twice.
      tItem.nID = nChangeID * 100 + static_cast<uint32_t>(i);
      tItem.nChangeID = nChangeID;
      tItem.nItemID = tItem.nID;
      tItem.nType = VDB::TChangeItemRecord::TYPE_EDIT;
      tItem.strName = VCM::CString(wxString::Format(L"f%d.txt", i));
      pDB->Add(pDB->GetChangeItemTable(), tItem);
    }
  }
  // A new root on each call, which destroys the one before: a pointer from an earlier call must
  // not be used after the next. Folder ID 0 and the empty path are what a root is built with.
  CMappingFolderNode* Root()
  {
    m_pRoot = std::make_unique<CMappingFolderNode>(m_pFactory.get(), VRO::TFolder(), 0, VCM::CFilePath());
    return m_pRoot.get();
  }
  // Nodes are held by unique_ptr, so the pointers given out stay valid when the vector grows,
  // unlike those of Root. The default ID 7 is shared by all folders that are not given another.
  CMappingFolderNode* Folder(const wchar_t* pszPath, uint32_t nID = 7)
  {
    VRO::TFolder tFolder;
    tFolder.nID = nID;
    m_aFolders.push_back(std::make_unique<CMappingFolderNode>(m_pFactory.get(), tFolder, 5, VCM::CFilePath(pszPath)));
    return m_aFolders.back().get();
  }

  TEST::CTempHome m_tHome;
  std::unique_ptr<CMappingFolderNode> m_pRoot;
  std::vector<std::unique_ptr<CMappingFolderNode>> m_aFolders;
};

TEST_F(MappingFolderNodeTest, KindImagesStyleAndSelection)
{
  // The directory is made before the node is asked about it, since the images depend on whether it
  // is on disk: 20 and 19 here, 26 and 25 for the missing "gone".
  ASSERT_EQ(::mkdir(LocalPath("src").c_str(), 0700), 0);
  CMappingFolderNode* pRoot = Root();
  CMappingFolderNode* pSrc = Folder(L"src");
  for (CMappingFolderNode* pNode : {pRoot, pSrc})
  {
    EXPECT_EQ(pNode->GetType(), NODE_TYPE_MAPPING_FOLDER);
    EXPECT_EQ(pNode->GetNodeImage(), 20);
    EXPECT_TRUE(pNode->IsMultiSelect());
    EXPECT_TRUE(pNode->CanOpen());
    EXPECT_TRUE(pNode->CanPaste());
  }
  EXPECT_TRUE(pRoot->IsTopLevelFolder());
  EXPECT_FALSE(pRoot->CanCut()) << "the workspace as a whole is never cut";
  EXPECT_FALSE(pRoot->CanCopy());
  EXPECT_EQ(pSrc->GetStyle(), 30u);
  EXPECT_FALSE(pSrc->IsTopLevelFolder());
  EXPECT_EQ(pSrc->GetParentFolderID(), 5u);
  EXPECT_TRUE(pSrc->ExistsOnClient());
  EXPECT_EQ(pSrc->GetTreeImage(false), 20);
  EXPECT_EQ(pSrc->GetTreeImage(true), 19);
  EXPECT_EQ(pSrc->GetListItemColourEnum(), 0);
  EXPECT_EQ(pSrc->GetServerStatusText(), "Unknown") << "only the root has a status";
  EXPECT_EQ(pSrc->GetChangesCount(), 0);

  CMappingFolderNode* pGone = Folder(L"gone");
  EXPECT_FALSE(pGone->ExistsOnClient());
  EXPECT_EQ(pGone->GetTreeImage(false), 26);
  EXPECT_EQ(pGone->GetTreeImage(true), 25);
  // The new directory must exist before UpdateFolder, which looks at the disk again for the new
  // path.
  ASSERT_EQ(::mkdir(LocalPath("moved").c_str(), 0700), 0);
  // The record carries an ID and nothing else, so the captions checked below must come from the
  // path's last item.
  VRO::TFolder tNewer;
  tNewer.nID = 7;
  pGone->UpdateFolder(tNewer, VCM::CFilePath(L"moved"));
  EXPECT_EQ(pGone->GetPath(), VCM::CFilePath(L"moved"));
  EXPECT_TRUE(pGone->ExistsOnClient()) << "the directory is looked for again";
  EXPECT_EQ(pGone->GetTreeTxt(), "moved");
  EXPECT_EQ(pGone->GetNameColTxt(), "moved");
}

TEST_F(MappingFolderNodeTest, TheRootTakesTheWorkspacesRootFolderID)
{
  // Called for the root folder ID it stores along with the changesets. Without a stream record
  // there would be no 5 to take over.
  SetHead(3);
  CMappingFolderNode* pRoot = Root();
  EXPECT_EQ(pRoot->GetFolderID(), 0u);
  pRoot->CheckFolderID();
  EXPECT_EQ(pRoot->GetFolderID(), 5u);
  EXPECT_TRUE(pRoot->IsTopLevelFolder()) << "fixed at construction";
  CMappingFolderNode* pSrc = Folder(L"src", 9);
  // A folder that is not the root keeps the ID it was built with, 9, and does not take the
  // workspace's 5.
  pSrc->CheckFolderID();
  EXPECT_EQ(pSrc->GetFolderID(), 9u);
}

// Each row: the friendly name, the stream path, the number of changed
// items, the option, and the tree text, tab text and boldness.
TEST_F(MappingFolderNodeTest, RootCaptionsCountsAndBoldness)
{
  // In the last row the stream path has 33 characters, more than the 30 that a caption allows, so
  // its middle gives way to "/.../". The tab text is the friendly name alone and carries neither
  // path nor count.
  struct
  {
    const wchar_t* pszFriendly;
    const wchar_t* pszStream;
    int nChanged;
    bool bOption;
    const char* pszTree;
    const char* pszTab;
    bool bBold;
  } const aRows[] = {
    {L"Main", L"/demo/demo_dev", 0, true, "Main [/demo/demo_dev]", "Main", false},
    {L"Main", L"/demo/demo_dev", 3, true, "Main [/demo/demo_dev] (3)", "Main", true},
    {L"Main", L"/demo/demo_dev", 3, false, "Main [/demo/demo_dev]", "Main", false},
    {L"Main", L"/demo/a-very-long-stream-name/dev", 3, false, "Main [/.../dev]", "Main", false},
  };
  // The rows share one database, which outlives the close and reopen in DescribeSimple. The
  // changesets are therefore added once; adding them again would repeat their IDs.
  bool bChanged = false;
  for (const auto& row : aRows)
  {
    DescribeSimple(row.pszFriendly, row.pszStream);
    // Two changesets of 2 and 1 items, from the second row on.
    if (row.nChanged > 0 && !bChanged)
    {
      AddLocalChange(1, 2);
      AddLocalChange(2, 1);
      bChanged = true;
    }
    VRO::COptionsConfig().SetShowChangesCountInWS(row.bOption);
    // A fresh node for each row, because a node keeps its count once taken and the second row
    // would otherwise still show the first row's 0.
    CMappingFolderNode* pRoot = Root();
    EXPECT_EQ(pRoot->GetTreeTxt(), row.pszTree) << row.pszTree;
    EXPECT_EQ(pRoot->GetNameColTxt(), row.pszTree);
    EXPECT_EQ(pRoot->GetTabTxt(), row.pszTab);
    EXPECT_EQ(pRoot->IsBold(), row.bBold) << row.pszTree;
    // With the option off the answer is 0, though the database still holds three items.
    EXPECT_EQ(pRoot->GetChangesCount(), row.bOption ? row.nChanged : 0);
  }
}

TEST_F(MappingFolderNodeTest, TheOptionIsReadOnEachCallAndTheCountIsKeptUntilTheNextListing)
{
  DescribeSimple(L"Main");
  AddLocalChange(1, 2);
  CMappingFolderNode* pRoot = Root();
  EXPECT_EQ(pRoot->GetChangesCount(), 2) << "on by default";
  VRO::COptionsConfig().SetShowChangesCountInWS(false);
  EXPECT_EQ(pRoot->GetChangesCount(), 0);
  EXPECT_FALSE(pRoot->IsBold());
  // Added while the option is off and the node already keeps a count of 2. The 2 expected below
  // shows that switching the option off and on neither drops that count nor takes it again.
  AddLocalChange(2, 1);
  VRO::COptionsConfig().SetShowChangesCountInWS(true);
  EXPECT_EQ(pRoot->GetChangesCount(), 2) << "counted once";
  // A count of -1 stands for "not counted yet", so the next call goes to the database again and
  // finds 2 + 1 = 3.
  pRoot->SetChangesCount(-1);
  EXPECT_EQ(pRoot->GetChangesCount(), 3);
  EXPECT_EQ(pRoot->GetTreeTxt(), "Main [/demo/demo_dev] (3)");

  SetFeatures(0);
  // Resets the count again, so that the 0 below cannot be mistaken for a number kept from before
  // the feature was switched off.
  pRoot->SetChangesCount(-1);
  EXPECT_EQ(pRoot->GetChangesCount(), 0) << "without the workspace-changes feature nothing is counted";
  EXPECT_EQ(pRoot->GetTreeTxt(), "Main [/demo/demo_dev]");
}

TEST_F(MappingFolderNodeTest, CaptionsWithoutAFriendlyName)
{
  DescribeSimple(L"");
  CMappingFolderNode* pRoot = Root();
  const std::string strRoot = m_tDir.GetPath();
  EXPECT_EQ(pRoot->GetTreeTxt(), wxString::FromUTF8(strRoot + " [/demo/demo_dev]"));
  // The tab falls back to the local folder, shortened to 20 characters, while the tree text above
  // shows it in full.
  EXPECT_EQ(pRoot->GetTabTxt(), VCM::GetShortFilePath(VCM::CFilePath(wxString::FromUTF8(strRoot)), 20).GeneratePath());
  EXPECT_LE(pRoot->GetTabTxt().length(), 20u);
  EXPECT_EQ(pRoot->GetFriendlyName(), "ws-name") << "the display name falls back to the name";
  // GetStreamPath gives the workspace's name here; the path of the stream comes from
  // GetDisplayStreamPath.
  EXPECT_EQ(pRoot->GetStreamPath(), "ws-name");
  EXPECT_EQ(pRoot->GetDisplayStreamPath(), "/demo/demo_dev");
  EXPECT_EQ(pRoot->GetLocalPath(), wxString::FromUTF8(strRoot));

  // Two maps: the short stream path alone, and always up to date. The first
  // map's folder holds the database.
  ASSERT_EQ(::mkdir(LocalPath("a").c_str(), 0700), 0);
  Describe(L"", L"/demo/demo_dev_with_a_long_name", {{L"/src", LocalPath("a")}, {L"/doc", LocalPath("b")}});
  // Head 9 against changeset 3 would read as out of date with a single map. With two maps the
  // status is 1 all the same, so the difference must not be looked at.
  SetHead(9);
  pRoot = Root();
  // The full path has 31 characters, one too many; with "/..." in place of "/demo" it has exactly
  // 30. The tab below has a limit of 20, met by three dots and the last 17 characters.
  EXPECT_EQ(pRoot->GetTreeTxt(), "/.../demo_dev_with_a_long_name") << "at most 30 characters";
  EXPECT_EQ(pRoot->GetTabTxt(), "..._with_a_long_name");
  EXPECT_EQ(pRoot->GetServerStatus(), 1);
  EXPECT_EQ(pRoot->GetServerStatusText(), "Yes");
  EXPECT_EQ(pRoot->GetTreeImage(false), 5);
  EXPECT_EQ(pRoot->GetListItemColourEnum(), 0);
}

// Each row: the server's head against the workspace's changeset 3, the
// stream lock, and the status, its text, image and colour class.
TEST_F(MappingFolderNodeTest, TheRootsServerStatus)
{
  // Head 3 equals the workspace's changeset and gives status 1, head 4 lies beyond it and gives 2.
  // The lock changes the image from 5 to 85 and leaves status, text and colour as they were.
  struct
  {
    uint32_t nHead;
    bool bLocked;
    int nStatus;
    const char* pszText;
    int nImage;
    int nColour;
  } const aRows[] = {
    {3, false, 1, "Yes", 5, 0},
    {4, false, 2, "No", 96, 5},
    {3, true, 1, "Yes", 85, 0},
  };
  for (const auto& row : aRows)
  {
    DescribeSimple(L"Main", L"/demo/demo_dev", row.bLocked);
    SetHead(row.nHead);
    CMappingFolderNode* pRoot = Root();
    // The image is asked for before the status, so it must come out right without an earlier call
    // to GetServerStatus.
    EXPECT_EQ(pRoot->GetTreeImage(false), row.nImage) << row.nHead << row.bLocked;
    EXPECT_EQ(pRoot->GetServerStatus(), row.nStatus);
    EXPECT_EQ(pRoot->GetServerStatusText(), row.pszText);
    EXPECT_EQ(pRoot->GetListItemColourEnum(), row.nColour);
  }
}

// The database lies where a file stands in the way of its folder.
TEST_F(MappingFolderNodeTest, ARootWhoseDatabaseCannotBeOpenedStaysUnknown)
{
  m_pWorkspace->CloseDB();
  const std::string strBlocked = LocalPath("blocked");
  WriteFile("blocked", 1);
  // The local folder lies below a plain file, so the directory for the database cannot be created
  // and opening it fails.
  Describe(L"Main", L"/demo/demo_dev", {{L"", strBlocked + "/ws"}});
  CMappingFolderNode* pRoot = Root();
  EXPECT_EQ(pRoot->GetServerStatus(), 0);
  // Image and colour are the same as for a workspace that is out of date. Just the status, 0
  // instead of 2, and its text tell the two apart.
  EXPECT_EQ(pRoot->GetTreeImage(false), 96);
  EXPECT_EQ(pRoot->GetListItemColourEnum(), 5);
  EXPECT_EQ(pRoot->GetServerStatusText(), "Unknown");
  EXPECT_EQ(pRoot->GetChangesCount(), 0);
  CListingCount tListings;
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(tListings.Get(), 0) << "no listing without a database";
}

TEST_F(MappingFolderNodeTest, AStatusChangeFromAKnownStatusMarksTheNodeDirty)
{
  DescribeSimple(L"Main");
  SetHead(3);
  CMappingFolderNode* pRoot = Root();
  TEST::TCallLog tLog;
  // SetDirty is observed through a linked node: what the root passes on to its links ends up in
  // this log.
  TEST::CTestNode tLinked(L"linked");
  tLinked.ShareLog(&tLog);
  pRoot->AddLink(&tLinked, false);
  pRoot->UpdateServerStatus();
  EXPECT_EQ(pRoot->GetServerStatus(), 1);
  EXPECT_EQ(tLog.Count("SetDirty"), 0) << "from 0 nothing is marked";
  pRoot->UpdateServerStatus();
  EXPECT_EQ(tLog.Count("SetDirty"), 0) << "no change";
  // Goes from status 1 to 2, the first change that starts from a known status. The earlier steps,
  // 0 to 1 and 1 to 1, must leave the log empty.
  SetHead(4);
  pRoot->UpdateServerStatus();
  EXPECT_EQ(pRoot->GetServerStatus(), 2);
  EXPECT_EQ(tLog.Count("SetDirty"), 1);
  // The root belongs to the fixture and outlives this function's tLinked, so the link has to go
  // before the linked node does.
  pRoot->RemoveLink(&tLinked);
}

// Map 2's source is src/lib: the folder shows where that map lies.
TEST_F(MappingFolderNodeTest, ASubFolderThatIsTheSourceOfAMapNamesItsDestination)
{
  Describe(L"", L"/demo/dev",
           {{L"/src", LocalPath("a")}, {L"/doc", LocalPath("b")}, {L"/src/lib", LocalPath("elsewhere/lib")}});
  CMappingFolderNode* pLib = Folder(L"src/lib");
  EXPECT_EQ(pLib->GetTreeTxt(), wxString::FromUTF8("lib [" + LocalPath("elsewhere/lib") + "]"));
  EXPECT_EQ(pLib->GetTreeImage(false), 83);
  EXPECT_EQ(pLib->GetTreeImage(true), 83);
  // The index is both input and output: the search starts from the caller's value and stops at the
  // match. From 0 it passes /src and /doc and ends at 2.
  int nIndex = 0;
  EXPECT_TRUE(pLib->IsMappedFolder(nIndex));
  EXPECT_EQ(nIndex, 2);
  EXPECT_TRUE(pLib->IsInMappedFolder());
  CMappingFolderNode* pTools = Folder(L"tools");
  nIndex = 0;
  // The first question searches the maps and its answer is kept. After a false answer the index is
  // no map's number: 3 after the search, which is one past the last map, and unchanged when the
  // kept answer is used.
  EXPECT_FALSE(pTools->IsMappedFolder(nIndex));
  EXPECT_EQ(nIndex, 3) << "the caller's index ran through the maps";
  EXPECT_FALSE(pTools->IsInMappedFolder());
  EXPECT_EQ(pTools->GetTreeTxt(), "tools");
  nIndex = 0;
  EXPECT_FALSE(pTools->IsMappedFolder(nIndex));
  EXPECT_EQ(nIndex, 0) << "the kept answer leaves the index alone";
}

TEST_F(MappingFolderNodeTest, ARefreshListsOnlyWithADatabase)
{
  CMappingFolderNode* pRoot = Root();
  CListingCount tListings;
  // The fixture's own database can be opened, so Refresh goes on to exactly one listing. The
  // blocked root above is the opposite case, with none.
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(tListings.Get(), 1);
}

TEST_F(MappingFolderNodeTest, TheStatusBarCountsFoldersAndFiles)
{
  CMappingFolderNode* pSrc = Folder(L"src");
  // A zero is left out as long as the other number says something. With both at zero the text is
  // "0 Files" and not empty.
  const struct
  {
    unsigned int nFolders;
    unsigned int nFiles;
    const char* pszText;
  } aRows[] = {{0, 0, "0 Files"}, {0, 3, "3 Files"}, {2, 0, "2 Folders"}, {2, 3, "2 Folders 3 Files"}};
  for (const auto& row : aRows)
  {
    pSrc->SetItemCounts(row.nFolders, row.nFiles);
    EXPECT_EQ(pSrc->GetStatusText(), row.pszText);
  }
}

TEST_F(MappingFolderNodeTest, ADeletedWorkspaceShowsNothingAndIsNotRefreshed)
{
  DescribeSimple(L"Main");
  // Name, changes and item counts are all set beforehand, so the empty answers below come from
  // SetRemoved and not from a node that had nothing to show.
  AddLocalChange(1, 2);
  CMappingFolderNode* pRoot = Root();
  pRoot->SetItemCounts(1, 1);
  pRoot->SetRemoved(true);
  EXPECT_EQ(pRoot->GetTreeTxt(), "");
  EXPECT_EQ(pRoot->GetTabTxt(), "");
  EXPECT_EQ(pRoot->GetStatusText(), "");
  EXPECT_EQ(pRoot->GetTreeImage(false), 0);
  EXPECT_FALSE(pRoot->IsBold());
  EXPECT_EQ(pRoot->GetChangesCount(), 0);
  CListingCount tListings;
  pRoot->Refresh(0, true, false);
  EXPECT_EQ(tListings.Get(), 0);
}

// The children of one folder of every kind, and one of no workspace kind.
class MappingFolderSortTest : public MappingFolderNodeTest
{
protected:
  // The path is the bare name, so the file on disk is looked for directly in the workspace's
  // folder, where WriteFile puts it. Head and revision are equal, which keeps the files up to
  // date. IDs run from 20 in the order of the calls, as they follow the size of m_aFiles.
  CMappingFileNode* File(const wchar_t* pszName, uint32_t nRevision, const wchar_t* pszUsedBy, const wchar_t* pszType)
  {
    VRO::TFile tFile;
    tFile.nID = static_cast<uint32_t>(m_aFiles.size()) + 20;
    tFile.strName = pszName;
    tFile.nRevision = nRevision;
    tFile.nHeadRevision = nRevision;
    tFile.strLockedBy = pszUsedBy;
    tFile.strMIMEType = pszType;
    m_aFiles.push_back(std::make_unique<CMappingFileNode>(m_pFactory.get(), tFile, 5, VCM::CFilePath(pszName)));
    return m_aFiles.back().get();
  }
  // Sorts the handles with the folder's comparison of that column.
  std::vector<CNode*> Sorted(CMappingFolderNode* pFolder, std::vector<CNode*> aNodes, char nColumn)
  {
    // The sort is stable, so nodes that the comparison calls equal stay in the order given. The
    // handles are temporary and the nodes belong to the test, some of them on its stack, so a
    // handle must not delete its node when it goes.
    std::stable_sort(aNodes.begin(), aNodes.end(),
                     [&](CNode* a, CNode* b) { return pFolder->Sort(CNodePtr(a), CNodePtr(b), nColumn) < 0; });
    return aNodes;
  }
  // A file's modification time, in seconds since the epoch.
  void SetTime(const std::string& strName, time_t nTime)
  {
    // The first entry is the access time and the second the modification time; both are set to the
    // same second.
    struct timespec aTimes[2] = {{nTime, 0}, {nTime, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, LocalPath(strName).c_str(), aTimes, 0), 0);
  }

  std::vector<std::unique_ptr<CMappingFileNode>> m_aFiles;
};

TEST_F(MappingFolderSortTest, KindsComeInTheirOrderAndUnknownKindsLast)
{
  // The names run against the kinds: the folder is z, the deleted folder y, the local folder x,
  // and the unknown node "0". Any order that looked at names before kinds would fail.
  CMappingFolderNode* pParent = Folder(L"p");
  CMappingFolderNode* pFolder = Folder(L"p/z", 8);
  VRO::TDeletedFolder tDeleted;
  tDeleted.nID = 9;
  CMappingDelFolderNode tDelFolder(m_pFactory.get(), tDeleted, 5, VCM::CFilePath(L"p/y"));
  CMappingClientFolderNode tClientFolder(m_pFactory.get(), VCM::CFilePath(L"p/x"));
  CMappingFileNode* pFile = File(L"a.txt", 1, L"", L"text/plain");
  VRO::TDeletedFile tDeletedFile;
  tDeletedFile.nID = 10;
  CMappingDelFileNode tDelFile(m_pFactory.get(), tDeletedFile, 5, VCM::CFilePath(L"p/b"));
  CMappingClientFileNode tClientFile(m_pFactory.get(), VCM::CFilePath(L"p/c"));
  TEST::CTestNode tOther(L"0");
  const std::vector<CNode*> aOrder = {pFolder, &tDelFolder, &tClientFolder, pFile, &tDelFile, &tClientFile, &tOther};
  for (char nColumn : {0, 2, 3})
  {
    // The input is the expected order reversed, so a comparison that always answered 0 would leave
    // it wrong.
    EXPECT_EQ(Sorted(pParent, {&tOther, &tClientFile, &tDelFile, pFile, &tClientFolder, &tDelFolder, pFolder}, nColumn),
              aOrder)
      << int(nColumn);
  }
  EXPECT_LT(pParent->Sort(CNodePtr(&tDelFolder), CNodePtr(pFile), 2), 0) << "a deleted folder before a file";
  EXPECT_GT(pParent->Sort(CNodePtr(pFile), CNodePtr(&tDelFolder), 2), 0);
  // A second kind that has no place in the order, and a different one from tOther's. Neither goes
  // before the other, whatever their names.
  TEST::CTestNode tOther2(L"1", 0, VWX::NODE_TYPE_STREAM);
  EXPECT_EQ(pParent->Sort(CNodePtr(&tOther), CNodePtr(&tOther2), 0), 0) << "two kinds outside the order are equal";
  // Two empty handles compare as equal, so Sort has to test for them before it asks a node for its
  // type.
  EXPECT_EQ(pParent->Sort(CNodePtr(), CNodePtr(), 0), 0);
}

TEST_F(MappingFolderSortTest, FoldersGoByNameWhateverTheColumn)
{
  CMappingFolderNode* pParent = Folder(L"p");
  CMappingFolderNode* pB = Folder(L"p/b", 8);
  CMappingFolderNode* pA = Folder(L"p/A", 9);
  CMappingClientFolderNode tClientB(m_pFactory.get(), VCM::CFilePath(L"p/b"));
  CMappingClientFolderNode tClientA(m_pFactory.get(), VCM::CFilePath(L"p/a"));
  for (char nColumn : {0, 1, 2, 3, 4, 5})
  {
    // b is given first, so a column in which folders compared as equal would keep it there and
    // fail. Controlled and local folders are checked apart, because between the two the kind would
    // decide.
    EXPECT_EQ(Sorted(pParent, {pB, pA}, nColumn), (std::vector<CNode*>{pA, pB})) << int(nColumn);
    EXPECT_EQ(Sorted(pParent, {&tClientB, &tClientA}, nColumn), (std::vector<CNode*>{&tClientA, &tClientB}))
      << int(nColumn);
  }
}

// Each column compares its own value; sizes beyond 4 GiB and far apart
// keep their sign.
TEST_F(MappingFolderSortTest, ControlledFilesGoByTheColumn)
{
  WriteFile("a.txt", 1);
  const int nFile = ::open(LocalPath("B.bin").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(nFile, 0);
  // Setting the length leaves a hole, so the file reports 5 GiB and 2048 bytes without their being
  // written. The size does not fit in 32 bits.
  ASSERT_EQ(::ftruncate(nFile, static_cast<off_t>(5) * 1024 * 1024 * 1024 + 2048), 0) << "a sparse file";
  ::close(nFile);
  SetTime("a.txt", 2000000000);
  SetTime("B.bin", 1000000000);
  CMappingFolderNode* pParent = Folder(L"p");
  CMappingFileNode* pA = File(L"a.txt", 7, L"zoe", L"text/plain");
  CMappingFileNode* pB = File(L"B.bin", 12, L"Bob", L"application/octet-stream");
  // Name, size and revision put a.txt first; user, type and time put B.bin first. Two traps lie in
  // the values: by character code "B" comes before "a", so names must be compared without regard
  // to case, and as text "12" comes before "7", so revisions must be compared as numbers.
  const struct
  {
    char nColumn;
    CMappingFileNode* pFirst;
  } aRows[] = {{0, pA}, {1, pA}, {2, pA}, {3, pB}, {4, pB}, {5, pB}};
  for (const auto& row : aRows)
  {
    // Each pair is compared both ways round, as a sort needs opposite signs when the two sides are
    // swapped.
    CMappingFileNode* pSecond = row.pFirst == pA ? pB : pA;
    EXPECT_LT(pParent->Sort(CNodePtr(row.pFirst), CNodePtr(pSecond), row.nColumn), 0) << int(row.nColumn);
    EXPECT_GT(pParent->Sort(CNodePtr(pSecond), CNodePtr(row.pFirst), row.nColumn), 0) << int(row.nColumn);
  }
  EXPECT_EQ(pParent->Sort(CNodePtr(pA), CNodePtr(pB), 6), 0) << "any other column";
  EXPECT_EQ(pParent->Sort(CNodePtr(pA), CNodePtr(pA), 2), 0);
  EXPECT_EQ(pB->GetLocalSize(), static_cast<uint64_t>(5) * 1024 * 1024 * 1024 + 2048) << "read for the comparison";
}

TEST_F(MappingFolderNodeTest, WithoutAWorkspaceEveryAnswerIsEmpty)
{
  // The factory exists but holds an empty workspace pointer. This is a different case from a node
  // without a factory, and the getters must check for it separately.
  CMappingNodeFactory tNone(nullptr, VRW::CWorkspacePtr());
  CMappingFolderNode tRoot(&tNone, VRO::TFolder(), 0, VCM::CFilePath());
  EXPECT_EQ(tRoot.GetTreeTxt(), "");
  EXPECT_EQ(tRoot.GetTreeImage(false), 0);
  EXPECT_EQ(tRoot.GetLocalPath(), "");
  EXPECT_EQ(tRoot.GetFriendlyName(), "");
  EXPECT_EQ(tRoot.GetStreamPath(), "");
  EXPECT_EQ(tRoot.GetServerStatusText(), "Unknown");
  EXPECT_EQ(tRoot.GetChangesCount(), 0);
  tRoot.CheckFolderID();
  EXPECT_EQ(tRoot.GetFolderID(), 0u);
  int nIndex = 0;
  EXPECT_FALSE(tRoot.IsMappedFolder(nIndex));
}

// A known child keeps its path only where it is exactly the one the folder
// gives a plain name: any other path, or a name that is not one item, is
// made afresh.
TEST_F(MappingFolderNodeTest, AChildsPathIsTheFoldersPathAndItsOneName)
{
  // Comparing paths needs no workspace, so the folders are built on an empty factory.
  CMappingNodeFactory tNone(nullptr, VRW::CWorkspacePtr());
  CMappingFolderNode tFolder(&tNone, VRO::TFolder(), 0, VCM::CFilePath(L"src/lib"));
  CMappingFolderNode tTop(&tNone, VRO::TFolder(), 0, VCM::CFilePath());
  VCM::CFilePath absolute;
  ASSERT_TRUE(absolute.Parse(L"/src/lib/a.c", L'/', true));
  struct TRow
  {
    const CMappingFolderNode* pFolder;
    const wchar_t* pszPath;
    const wchar_t* pszName;
    bool bChild;
  };
  // The false rows each break one condition: the case, the name, a folder on the way, or the
  // number of items. "src/lib" with the name "lib" is the folder itself, whose last item matches
  // though the path is one item short. "x/a.c" spells out the rest of its path but is two items,
  // and below the top folder an empty name is no child.
  const TRow aRows[] = {
    {&tFolder, L"src/lib/a.c", L"a.c", true},      {&tFolder, L"src/lib/A.c", L"a.c", false},
    {&tFolder, L"src/lib/b.c", L"a.c", false},     {&tFolder, L"src/other/a.c", L"a.c", false},
    {&tFolder, L"lib/a.c", L"a.c", false},         {&tFolder, L"src/lib/x/a.c", L"a.c", false},
    {&tFolder, L"src/lib", L"lib", false},         {&tFolder, L"src/lib/x/a.c", L"x/a.c", false},
    {&tTop, L"a.c", L"a.c", true},
    {&tTop, L"src/a.c", L"a.c", false},            {&tTop, L"", L"", false}};
  for (const TRow& row : aRows)
  {
    SCOPED_TRACE(VCM::CString(row.pszPath).ToUTF8String() + " / " + VCM::CString(row.pszName).ToUTF8String());
    EXPECT_EQ(row.pFolder->IsPathOfChild(VCM::CFilePath(row.pszPath), row.pszName), row.bChild);
  }
  EXPECT_FALSE(tFolder.IsPathOfChild(absolute, L"a.c")) << "an absolute path is no child of a relative one";
  VCM::CFilePath backslashed(L"src/lib");
  // The name is added as an item of its own instead of being written into the path's text, so the
  // backslash has no chance to be read as a separator.
  backslashed.Add(L"a\\b");
  EXPECT_TRUE(tFolder.IsPathOfChild(backslashed, L"a\\b")) << "a backslash is part of the name";
  EXPECT_FALSE(tFolder.IsPathOfChild(VCM::CFilePath(L"src/lib/.."), L"..")) << "not one item";
}

} // namespace
} // namespace KOLVEX
