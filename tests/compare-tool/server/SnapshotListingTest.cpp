// The local server's snapshot of a stream folder with its content hashes,
// through the core's file-hash enumeration, on the demo's compare streams.

#include "CompareServerFixture.h"

#include "KVXBaseException.h"
#include "VCMTempFilePath.h"
#include "VDBPermission.h"
#include "kolvex/wire/WIRESHA1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VRO::TFileHashInfo;

// The tests call Generate for a stream, a folder and a changeset and check the returned list: its
// order with ExpectDepthFirst, its entries by path with ByPath, and its hashes against the bytes
// that Fetched gets from the server.
class SnapshotListingTest : public CompareServerTest
{
protected:
  void SetUp() override { Start(); }

  // The bytes of the entry's revision, fetched as a client would.
  std::string Fetched(const TFileHashInfo& entry, const std::string& strPath)
  {
    VCM::CString strLocal;
    VDB::TMIMERecord type;
    // The stream is fixed, so only entries listed from COMPARE_LEFT can be passed. EXPECT is used
    // because gtest's ASSERT macros cannot return from a function with a result; callers check for
    // an empty string instead.
    EXPECT_TRUE(View().GetFileRevisionFile(COMPARE_LEFT, entry.nID, entry.nRevision,
                                           VCM::CFilePath(wxString::FromUTF8(strPath)), strLocal,
                                           VCM::CTempFilePath::GetDefaultDirectory(), type, false))
      << strPath;
    std::ifstream in(strLocal.ToUTF8String(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// Depth first: every entry's parent is the folder opened last that is
// still open, folders before files in a folder, each group in code-point
// order.
void ExpectDepthFirst(const VCM::CArray<TFileHashInfo>& list)
{
  // A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_GT(list.GetSize(), 0);
  // The stack holds the folders from the root down to the current one, as pointers into the list,
  // which must not change meanwhile.
  std::vector<const TFileHashInfo*> open{&list[0]};
  const TFileHashInfo* previous = nullptr;
  for (int i = 1; i < list.GetSize(); ++i)
  {
    const TFileHashInfo& entry = list[i];
    // Folders are closed until the entry's parent is on top. With the entries root, a, a/b, a/b/x
    // and a/y, reaching y closes b and leaves a on top.
    while (!open.empty() && open.back()->nID != entry.nParentID)
    {
      // The folder closed last is the entry's preceding sibling: in that example y is compared
      // with b, not with x.
      previous = open.back();
      open.pop_back();
    }
    ASSERT_FALSE(open.empty()) << entry.strName << ": its folder is not open";
    if (previous != nullptr && previous->nParentID == entry.nParentID)
    {
      EXPECT_FALSE(!previous->IsFolder() && entry.IsFolder()) << entry.strName << ": a folder after a file";
      if (previous->bFolder == entry.bFolder)
      {
        // Comparing UTF-8 bytes gives code-point order. The strict comparison also rules out two
        // equal names of one kind in a folder.
        EXPECT_LT(previous->strName.ToUTF8String(), entry.strName.ToUTF8String());
      }
    }
    previous = &entry;
    if (entry.IsFolder())
    {
      static const uint8_t kZero[20] = {};
      EXPECT_EQ(std::memcmp(entry.aHash, kZero, 20), 0) << entry.strName;
      open.push_back(&entry);
      // The next entry may be this folder's first child, which has no sibling to be compared with.
      previous = nullptr;
    }
  }
}

TEST_F(SnapshotListingTest, TheLatestStateDepthFirstWithEachFilesHash)
{
  VCM::CArray<TFileHashInfo> list;
  ASSERT_EQ(Generate(COMPARE_LEFT, 0, L"", list), VRO::CFileHashEnum::STATUS_OK);
  ASSERT_GT(list.GetSize(), 100);
  EXPECT_TRUE(list[0].IsFolder());
  EXPECT_TRUE(list[0].strName.empty()) << "entry 0 is the root";
  ExpectDepthFirst(list);
  const auto paths = ByPath(list);
  EXPECT_EQ(paths.count("docs/d24.txt"), 0u) << "deleted in the second changeset";
  EXPECT_EQ(paths.count("later/added.txt"), 1u);
  // Names that differ only in case are two items, the capital first.
  int nUpper = -1, nLower = -1;
  // The map has lost the listing's order, so the two positions are looked up in the list itself.
  for (int i = 0; i < list.GetSize(); ++i)
  {
    if (list[i].strName == L"Case.txt")
      nUpper = i;
    if (list[i].strName == L"case.txt")
      nLower = i;
  }
  // Checking the first index is enough: a lower-case name that was not found stays at -1 and fails
  // the next comparison.
  ASSERT_GE(nUpper, 0);
  EXPECT_GT(nLower, nUpper);
  for (const char* pszPath : {"src/m00.txt", "same/s03.txt", "src/deep/inner/x.txt", "Case.txt", "case.txt"})
  {
    const TFileHashInfo& entry = paths.at(pszPath);
    const std::string strBytes = Fetched(entry, pszPath);
    ASSERT_FALSE(strBytes.empty()) << pszPath;
    const WIRE::TRaw20 digest = WIRE::CSHA1::Of(strBytes.data(), strBytes.size());
    EXPECT_EQ(std::memcmp(digest.data(), entry.aHash, 20), 0) << pszPath;
  }
  // The second changeset gave m00.txt a new revision, while m05.txt still has its first.
  EXPECT_EQ(paths.at("src/m00.txt").nRevision, 2u);
  EXPECT_EQ(paths.at("src/m05.txt").nRevision, 1u);
}

TEST_F(SnapshotListingTest, AtTheFirstChangesetTheSnapshotItLeft)
{
  VCM::CArray<TFileHashInfo> latest;
  VCM::CArray<TFileHashInfo> first;
  ASSERT_EQ(Generate(COMPARE_LEFT, 0, L"", latest), 0);
  ASSERT_EQ(Generate(COMPARE_LEFT, 0, L"13", first), 0);
  ExpectDepthFirst(first);
  const auto then = ByPath(first);
  const auto now = ByPath(latest);
  EXPECT_EQ(then.count("docs/d24.txt"), 1u);
  // The folder's own entry must be missing too, not just the files in it.
  EXPECT_EQ(then.count("later"), 0u) << "a folder made later";
  EXPECT_EQ(then.count("later/added.txt"), 0u);
  EXPECT_EQ(now.count("dir/sub/x.txt"), 1u);
  EXPECT_EQ(then.count("dir"), 0u) << "nor a folder of a changeset after the second";
  EXPECT_EQ(then.at("src/m00.txt").nRevision, 1u);
  // The changed file's hash differs between the snapshots and the unchanged file's is equal, so
  // the hash follows the revision listed.
  EXPECT_NE(std::memcmp(then.at("src/m00.txt").aHash, now.at("src/m00.txt").aHash, 20), 0);
  EXPECT_EQ(std::memcmp(then.at("src/m05.txt").aHash, now.at("src/m05.txt").aHash, 20), 0);
}

TEST_F(SnapshotListingTest, AFolderOfTheStreamIsListedFromItself)
{
  uint32_t nStream = COMPARE_LEFT;
  uint32_t nFolder = 0;
  ASSERT_TRUE(View().GetFolderIDFromPath(nStream, VCM::CFilePath(L"src/deep"), nFolder));
  EXPECT_EQ(nStream, COMPARE_LEFT);
  VCM::CArray<TFileHashInfo> list;
  ASSERT_EQ(Generate(COMPARE_LEFT, nFolder, L"", list), 0);
  // The three entries are the folder itself, inner and x.txt. Entry 0 carries the folder's name
  // here, while the stream's root has an empty one.
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list[0].nID, nFolder);
  EXPECT_EQ(list[0].strName, VCM::CString(L"deep"));
  EXPECT_EQ(list[1].strName, VCM::CString(L"inner"));
  EXPECT_EQ(list[2].strName, VCM::CString(L"x.txt"));
  for (const wchar_t* pszNoFolder : {L"src/m00.txt", L"nowhere", L"src/deep/none"})
  {
    // The value 77 is a marker: a failed lookup must not write to the caller's id.
    uint32_t nNot = 77;
    EXPECT_FALSE(View().GetFolderIDFromPath(nStream, VCM::CFilePath(pszNoFolder), nNot)) << pszNoFolder;
    EXPECT_EQ(nNot, 77u);
  }
}

TEST_F(SnapshotListingTest, UnknownFoldersChangesetsAndStreamsAnswer1AndLeaveTheListAsItWas)
{
  VCM::CArray<TFileHashInfo> list;
  // The marker entry shows both kinds of damage, a list that was cleared and one that was added
  // to.
  TFileHashInfo kept;
  kept.nID = 4242;
  list.Add(kept);
  // Each row has one wrong value: the folder, a changeset that is no number, a numeric changeset
  // that is still refused, and the stream.
  const struct
  {
    uint32_t nStream;
    uint32_t nFolder;
    const wchar_t* pszChange;
  } cases[] = {{COMPARE_LEFT, 99999, L""}, {COMPARE_LEFT, 0, L"nope"}, {COMPARE_LEFT, 0, L"2"}, {999, 0, L""}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(Generate(c.nStream, c.nFolder, c.pszChange, list), VRO::CFileHashEnum::STATUS_FAILED)
      << c.nStream << " " << c.nFolder << " " << c.pszChange;
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0].nID, 4242u);
  }
}

TEST_F(SnapshotListingTest, AUserWithoutReadPermissionOnTheStreamGets4)
{
  // Only A may read compare_left; B gets nothing of it.
  VCM::CArray<unsigned int> aIDs;
  VCM::CArray<unsigned int> aRights;
  // The two arrays run in parallel: the rights at index 0 belong to the id at index 0.
  aIDs.Add(1);
  aRights.Add(VDB::permRead | VDB::permPermissions);
  ASSERT_EQ(View().SetStreamPermissions(COMPARE_LEFT, aIDs, aRights), 0);
  // The view obtained before the switch is let go before B connects; the next View() call gets a
  // new one.
  m_tViewRef = VRW::TObjectInvokeRef<VRO::CReposView>();
  Connect("B");
  VCM::CArray<TFileHashInfo> list;
  EXPECT_EQ(Generate(COMPARE_LEFT, 0, L"", list), VRO::CFileHashEnum::STATUS_ACCESS_DENIED);
  EXPECT_EQ(list.GetSize(), 0);
  // Only the stream differs from the refused call, so the refusal comes from that stream's own
  // permissions and not from the user.
  EXPECT_EQ(Generate(COMPARE_RIGHT, 0, L"", list), 0) << "the other stream keeps the global table";
  EXPECT_GT(list.GetSize(), 0);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
