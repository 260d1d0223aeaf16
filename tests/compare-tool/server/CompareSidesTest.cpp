// The compare sides over a repository view of the local server: what they
// ask, when they ask again, how a failed refresh leaves them, and the files
// they hand out.

#include "CompareServerFixture.h"

#include "VCMTempFilePath.h"
#include "VWCAppStreamData.h"
#include "kolvex/wire/WIRESHA1.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VWC::CAppStreamData;

// Each test points a CAppStreamData at a snapshot with SetHeaderString, loads it with OnRefresh,
// then reads the list through GetData or asks GetFileInfo for one entry's file. The server's log
// and the frames it received show whether a step really went to the server, which the side's
// return values alone cannot tell.
class CompareSidesTest : public CompareServerTest
{
protected:
  // The arguments are read here, once, so a derived fixture has to fill m_aServerArgs in its
  // constructor, which gtest runs before SetUp.
  void SetUp() override { Start("A", m_aServerArgs); }

  static std::string Bytes(const VCM::CString& strFile)
  {
    std::ifstream in(strFile.ToUTF8String(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The list's index of the entry at the path from the compared folder.
  static int IndexOf(const VCM::CArray<VRO::TFileHashInfo>& list, const std::string& strPath)
  {
    // The path is turned into an entry first, then the entry into its position, because
    // GetFileInfo takes a list index and the map has none.
    const auto paths = ByPath(list);
    const auto found = paths.find(strPath);
    // Not found is -2 and not -1, since -1 is the index that asks GetFileInfo for a missing side;
    // a test that forgot to check would otherwise get an empty file and pass.
    if (found == paths.end())
      return -2;
    // The id and the folder flag are compared together, so a file and a folder with equal ids are
    // not mixed up.
    for (int i = 0; i < list.GetSize(); ++i)
      if (list[i].nID == found->second.nID && list[i].bFolder == found->second.bFolder)
        return i;
    return -2;
  }

  std::vector<std::string> m_aServerArgs;
};

TEST_F(CompareSidesTest, AStreamPathAloneAsksForTheRootAtTheLatestState)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left");
  ASSERT_TRUE(side.OnRefresh());
  EXPECT_FALSE(side.IsDirty());
  EXPECT_EQ(side.GetStreamID(), COMPARE_LEFT);
  EXPECT_GT(side.GetData().GetSize(), 100);
  // A header without a folder or changeset is sent as folder 0 and an empty change.
  EXPECT_EQ(CountInLog("file hashes of stream 8 folder 0 at '': "), 1u) << Log("server");
}

TEST_F(CompareSidesTest, TheSameHeaderTwiceAsksTheServerOnce)
{
  CAppStreamData side(m_pView.GetObject());
  // The header is the stream's path, then a backtick and the folder, then a caret and the
  // changeset: here stream 8, folder src, change 13.
  side.SetHeaderString(L"/demo/compare_left`src^13");
  ASSERT_TRUE(side.OnRefresh());
  const int nCount = side.GetData().GetSize();
  // Setting an equal header after a good refresh must keep the side clean, so the OnRefresh below
  // succeeds from the list it already holds.
  side.SetHeaderString(L"/demo/compare_left`src^13");
  EXPECT_FALSE(side.IsDirty());
  ASSERT_TRUE(side.OnRefresh());
  EXPECT_EQ(side.GetData().GetSize(), nCount);
  // The text stops before the folder id, so it counts the requests for stream 8 whatever the
  // folder: 1 after two refreshes, 2 once the changeset is dropped from the header.
  EXPECT_EQ(CountInLog("file hashes of stream 8 folder "), 1u);
  EXPECT_EQ(CountInLog("at '13': "), 1u);
  // Another header is another snapshot.
  side.SetHeaderString(L"/demo/compare_left`src");
  EXPECT_TRUE(side.IsDirty());
  ASSERT_TRUE(side.OnRefresh());
  EXPECT_EQ(CountInLog("file hashes of stream 8 folder "), 2u);
}

TEST_F(CompareSidesTest, AFailedRefreshEmptiesTheListAndLeavesTheSideDirty)
{
  const wchar_t* const kFailing[] = {
    L"/demo/compare_left`no/such/folder",  // a folder that does not exist
    L"/demo/compare_left`src/m00.txt",     // a file, not a folder
    L"/demo/no_such_stream",               // an unknown stream
    L"/demo/compare_left^no-such-changeset",
  };
  for (const wchar_t* pszHeader : kFailing)
  {
    // Each header gets a new side that is first filled from a good stream; without that, an empty
    // list after the failure would prove nothing.
    CAppStreamData side(m_pView.GetObject());
    side.SetHeaderString(L"/demo/compare_right");
    ASSERT_TRUE(side.OnRefresh());
    ASSERT_GT(side.GetData().GetSize(), 0);
    side.SetHeaderString(pszHeader);
    EXPECT_FALSE(side.OnRefresh()) << pszHeader;
    EXPECT_EQ(side.GetData().GetSize(), 0) << pszHeader;
    EXPECT_TRUE(side.IsDirty()) << pszHeader;
  }
}

TEST_F(CompareSidesTest, AStoppedServerFailsTheRefresh)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left");
  ASSERT_TRUE(side.OnRefresh());
  // The side holds a good list when the server goes away. The new header makes it dirty, so
  // OnRefresh has to ask and fail, and the old stream's entries must not remain under the new
  // header.
  m_pServer.reset();
  side.SetHeaderString(L"/demo/compare_right");
  EXPECT_FALSE(side.OnRefresh());
  EXPECT_EQ(side.GetData().GetSize(), 0);
  EXPECT_TRUE(side.IsDirty());
}

class CompareSidesForcedTest : public CompareSidesTest
{
protected:
  // The log line the test looks for shows how this is read: type 42, method 1, status 1.
  CompareSidesForcedTest() { m_aServerArgs = {"--force-answer", "42:1:1"}; }
};

TEST_F(CompareSidesForcedTest, AForcedStatusOfTheGenerationFailsTheRefresh)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left");
  EXPECT_FALSE(side.OnRefresh());
  EXPECT_EQ(side.GetData().GetSize(), 0);
  EXPECT_TRUE(side.IsDirty());
  // A count of exactly one also shows that the failed refresh did not repeat the call.
  EXPECT_EQ(CountInLog("forced answer to method 1 of type 42: status 1"), 1u) << Log("server");
}

TEST_F(CompareSidesTest, AChangedFileComesAsItsRevisionsExactBytesWithItsType)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left`src^13");
  ASSERT_TRUE(side.OnRefresh());
  // The list starts at src, so the entry's path in it is m00.txt without the folder.
  const int nIndex = IndexOf(side.GetData(), "m00.txt");
  ASSERT_GE(nIndex, 0);
  // The caller's path is the file's within the compared folder.
  VCM::CFilePath path(L"m00.txt");
  VCM::CString strFile;
  VCM::CString strTitle;
  VDB::TMIMERecord mime;
  ASSERT_TRUE(side.GetFileInfo(nIndex, path, strFile, mime, strTitle));
  EXPECT_EQ(path.GeneratePath(L'/', false), VCM::CString(L"src/m00.txt")) << "the folder path in front";
  // The title joins the stream's path and the changeset; the folder is left out because it is now
  // in the path.
  EXPECT_EQ(strTitle, VCM::CString(L"/demo/compare_left^13"));
  EXPECT_TRUE(strFile.StartsWith(VCM::CTempFilePath::GetDefaultDirectory())) << strFile;
  const std::string strBytes = Bytes(strFile);
  EXPECT_EQ(strBytes, "module 0\n") << "the first changeset's revision, not the latest";
  // Hashing the file on disk ties it to the listing: the 20 bytes of aHash are the SHA-1 of the
  // revision's content.
  const WIRE::TRaw20 digest = WIRE::CSHA1::Of(strBytes.data(), strBytes.size());
  EXPECT_EQ(std::memcmp(digest.data(), side.GetData()[nIndex].aHash, 20), 0);
  EXPECT_EQ(mime.Type, VCM::CString(L"text/plain"));
}

TEST_F(CompareSidesTest, AMissingSideIsANewEmptyFileWithoutAServerCall)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_right");
  ASSERT_TRUE(side.OnRefresh());
  // The frame count is taken after the refresh, so any request made by the two GetFileInfo calls
  // would show as a difference at the end.
  const size_t nFrames = Received("server").size();
  VCM::CFilePath path(L"docs/d00.txt");
  VCM::CString strFile;
  VCM::CString strTitle;
  VDB::TMIMERecord mime;
  ASSERT_TRUE(side.GetFileInfo(-1, path, strFile, mime, strTitle));
  EXPECT_EQ(strTitle, VCM::CString(L"/demo/compare_right"));
  EXPECT_EQ(path.GeneratePath(L'/', false), VCM::CString(L"docs/d00.txt")) << "the path is left as it is";
  struct stat info = {};
  ASSERT_EQ(::stat(strFile.ToUTF8String().c_str(), &info), 0) << strFile;
  EXPECT_EQ(info.st_size, 0);
  // The mask drops the file type bits; what is left must let the owner alone read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  VCM::CString strOther;
  ASSERT_TRUE(side.GetFileInfo(-1, path, strOther, mime, strTitle));
  EXPECT_NE(strOther, strFile) << "a new file each time";
  EXPECT_EQ(Received("server").size(), nFrames);
}

TEST_F(CompareSidesTest, ANameFromAHostileListingNeverLeavesTheTemporaryFolder)
{
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left");
  ASSERT_TRUE(side.OnRefresh());
  // The index is that of a real file, so the refusals in the loop can come only from the path.
  const int nIndex = IndexOf(side.GetData(), "Case.txt");
  ASSERT_GE(nIndex, 0);
  for (const wchar_t* pszItem : {L"..", L"../escape.txt", L"a/b.txt", L"/etc/passwd"})
  {
    VCM::CFilePath path;
    // The whole string goes in as one item, so its separators stay inside a single name, as they
    // would in a listed entry's name.
    path.Add(pszItem);
    VCM::CString strFile;
    VCM::CString strTitle;
    VDB::TMIMERecord mime;
    EXPECT_FALSE(side.GetFileInfo(nIndex, path, strFile, mime, strTitle)) << pszItem;
    EXPECT_TRUE(strFile.empty()) << pszItem;
  }
  // An index outside the list, or a folder's, names no file.
  VCM::CFilePath path(L"x.txt");
  VCM::CString strFile, strTitle;
  VDB::TMIMERecord mime;
  // GetSize() is one past the last valid index, the nearest value that must be refused.
  EXPECT_FALSE(side.GetFileInfo(side.GetData().GetSize(), path, strFile, mime, strTitle));
  EXPECT_FALSE(side.GetFileInfo(0, path, strFile, mime, strTitle)) << "entry 0 is the root folder";
}

TEST_F(CompareSidesTest, AProjectItemsStreamIsFoundByItsPathWhenTheRepositoryKeepsThem)
{
  // The flag is added to those already set, and before the refresh, which is when the side looks
  // its stream up.
  m_pView->SetReposFlags(m_pView->GetReposFlags() | VRO::CReposViewProxy::REPOS_FLAG_PROJECT_ITEMS);
  CAppStreamData side(m_pView.GetObject());
  side.SetHeaderString(L"/demo/compare_left");
  ASSERT_TRUE(side.OnRefresh()) << "no project item has that stream: the stream enumeration finds it";
  EXPECT_EQ(side.GetStreamID(), COMPARE_LEFT);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
