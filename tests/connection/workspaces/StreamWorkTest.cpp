// What a workspace asks of its stream as a whole, against the local
// server with users A and B: the stream lock that refuses other users'
// submits, removing another user's file lock only with the connection's
// right 0x2000, the task a workspace works on, and rebuilding a workspace
// on another stream or its own.

#include "ChangeFixture.h"

#include "VROStreamCalls.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceCalls.h"

#include <dirent.h>
#include <set>

namespace KOLVEX {
namespace TEST {
namespace {

class StreamWorkTest : public ChangeTest
{
protected:
  void EditAndWrite(VRW::CWorkspace& ws, const std::string& strRoot, const wchar_t* pszPath, const std::string& strBytes)
  {
    ASSERT_TRUE(Edit(ws, pszPath));
    WriteFile(strRoot + "/" + VCM::CString(pszPath).ToUTF8String(), strBytes);
  }

  // Every file below the folder, its path from there, the workspace's own
  // folder left out.
  static std::set<std::string> FilesBelow(const std::string& strRoot, const std::string& strBelow = "")
  {
    std::set<std::string> aFiles;
    DIR* pDir = opendir((strRoot + strBelow).c_str());
    if (pDir == nullptr)
      return aFiles;
    while (const dirent* pEntry = readdir(pDir))
    {
      const std::string strName = pEntry->d_name;
      if (strName == "." || strName == ".." || strName == ".kolvex")
        continue;
      const std::string strPath = strBelow + "/" + strName;
      struct stat info;
      if (lstat((strRoot + strPath).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      {
        const std::set<std::string> aMore = FilesBelow(strRoot, strPath);
        aFiles.insert(aMore.begin(), aMore.end());
      }
      else
        aFiles.insert(strPath.substr(1));
    }
    closedir(pDir);
    return aFiles;
  }

  // The stream the server's registry gives the workspace, and its map 0.
  std::pair<uint32_t, std::string> Registered(uint32_t nID)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    if (!view.IsOk() || VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords) != 0)
      return {0, ""};
    for (const WIRE::TWorkspaceRecord& record : aRecords)
      if (record.id == nID)
        return {record.streamId, record.maps.empty() ? std::string() : record.maps[0].second};
    return {0, ""};
  }
};

// A stream's path as records, the top first, for the path shown above a
// stream's changesets.
TEST_F(StreamWorkTest, AStreamsPathRecordsRunFromTheTopDown)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  ASSERT_NE(pStreams, nullptr);
  const struct
  {
    uint32_t nStream;
    bool bKnown;
    std::vector<std::wstring> aNames;
  } cases[] = {{DEMO_DEV, true, {L"demo", L"demo_dev"}}, {1, true, {L"demo"}}, {999, false, {}}};
  for (const auto& test : cases)
  {
    SCOPED_TRACE(test.nStream);
    VCM::CArray<VRO::TStream> aPath;
    EXPECT_EQ(pStreams->GetStreamPathRecords(test.nStream, aPath), test.bKnown);
    std::vector<std::wstring> aNames;
    for (int i = 0; i < aPath.GetCount(); ++i)
      aNames.push_back(aPath[i].strName.ToStdWstring());
    EXPECT_EQ(aNames, test.aNames);
  }
}

TEST_F(StreamWorkTest, ALockedStreamRefusesOtherUsersSubmitsUntilItsOwnerUnlocksIt)
{
  ASSERT_EQ(A().LockStream(true), 0);
  EXPECT_TRUE(A().IsStreamLocked());
  EditAndWrite(B(), m_strB, L"a.txt", "B a\n");
  EXPECT_EQ(Submit(B(), L"while locked"), 10);
  // B learns of the lock and can neither take nor give it up.
  ASSERT_TRUE(B().RefreshServerStatus(true));
  EXPECT_TRUE(B().IsStreamLocked());
  EXPECT_EQ(B().LockStream(true), 10);
  EXPECT_NE(B().LockStream(false), 0);
  // The owner's own submits still go in.
  EditAndWrite(A(), m_strA, L"dir/b.txt", "A dir b\n");
  EXPECT_EQ(Submit(A(), L"the owner's"), 0);
  ASSERT_EQ(A().LockStream(false), 0);
  EXPECT_FALSE(A().IsStreamLocked());
  EXPECT_NE(A().LockStream(false), 0);
  unsigned int nChangeset = 0;
  EXPECT_EQ(Submit(B(), L"after the unlock", &nChangeset), 0);
  EXPECT_NE(nChangeset, 0u);
  ASSERT_TRUE(B().RefreshServerStatus(true));
  EXPECT_FALSE(B().IsStreamLocked());
}

TEST_F(StreamWorkTest, WithoutTheConnectionRightAnotherUsersLockStays)
{
  ASSERT_TRUE(Lock(B(), L"", L"a.txt"));
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_DEV, L"", false, false);
  ASSERT_TRUE(files.IsOk());
  const uint32_t nID = FileID(A(), L"", L"a.txt");
  EXPECT_TRUE(files->UnlockFile(DEMO_DEV, nID));
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_EQ(State(A(), L"a.txt") & 2u, 2u);
  // Its own lock the user removes whatever the right.
  ASSERT_TRUE(Lock(A(), L"dir", L"a.txt"));
  EXPECT_FALSE(files->UnlockFile(DEMO_DEV, FileID(A(), L"dir", L"a.txt")));
  // No lock, nothing to remove.
  EXPECT_TRUE(files->UnlockFile(DEMO_DEV, FileID(A(), L"dir", L"a.txt")));
  files->Release();
}

class StreamWorkRightTest : public StreamWorkTest
{
protected:
  std::vector<std::string> ServerArgs() const override { return {"--connection-access", "0x2100"}; }
};

TEST_F(StreamWorkRightTest, WithTheConnectionRightAnotherUsersLockIsRemoved)
{
  ASSERT_TRUE(Lock(B(), L"", L"a.txt"));
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_DEV, L"", false, false);
  ASSERT_TRUE(files.IsOk());
  EXPECT_FALSE(files->UnlockFile(DEMO_DEV, FileID(A(), L"", L"a.txt")));
  ASSERT_TRUE(B().RefreshServerStatus(true));
  EXPECT_EQ(State(B(), L"a.txt") & 64u, 0u);
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_EQ(State(A(), L"a.txt") & 2u, 0u);
  // A file the stream lacks has no lock to remove.
  EXPECT_TRUE(files->UnlockFile(DEMO_DEV, 0xFFFFFF));
}

TEST_F(StreamWorkTest, TheServerKeepsTheTaskOfTheOwnersWorkspaceOnly)
{
  EXPECT_EQ(A().GetAssociatedTask(), 0u);
  ASSERT_TRUE(A().AssociateTask(7));
  EXPECT_EQ(A().GetAssociatedTask(), 7u);
  // B's view asking for A's workspace is refused.
  VRW::TObjectInvokeRef<VRO::CReposView> viewB = m_tB.m_pView->GetReposViewOnline();
  ASSERT_TRUE(viewB.IsOk());
  EXPECT_EQ(VRO::CStreamCalls(*viewB.GetObject()).AssociateTask(A().GetWorkspaceID(), 9), 4);
}

TEST_F(StreamWorkTest, ARebaseToAnotherStreamLeavesThatStreamsFilesAlone)
{
  const uint32_t nTest = StreamID(L"/demo/demo_test");
  ASSERT_NE(nTest, 0u);
  WriteFile(m_strA + "/mine.txt", "not controlled\n");
  ASSERT_FALSE(A().RebaseToStream(nTest, true, false));
  EXPECT_EQ(FilesBelow(m_strA), (std::set<std::string>{"guide.txt", "mine.txt", "t.txt"}));
  EXPECT_EQ(ReadFile(m_strA + "/t.txt"), "t 1\n");
  EXPECT_EQ(A().GetStreamID(), nTest);
  EXPECT_EQ(A().GetDisplayStreamPath(), L"/demo/demo_test");
  EXPECT_EQ(Registered(A().GetWorkspaceID()).first, nTest);
  EXPECT_EQ(Listing(A()).find("a.txt"), std::string::npos);
  EXPECT_NE(Listing(A()).find("file t.txt"), std::string::npos);
  // The stream's head is the workspace's: nothing is out of date.
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_FALSE(A().IsOutOfDate());
  // A stream of no repository of the server is refused, nothing changed.
  EXPECT_TRUE(A().RebaseToStream(999, true, false));
  EXPECT_EQ(A().GetStreamID(), nTest);
  // And back, by the same road.
  ASSERT_FALSE(A().RebaseToStream(DEMO_DEV, true, false));
  EXPECT_EQ(FilesBelow(m_strA), (std::set<std::string>{"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt", "mine.txt"}));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
}

TEST_F(StreamWorkTest, ARebuildOnTheOwnStreamCarriesTheLocalChangesFromServer2010_1_4)
{
  EditAndWrite(A(), m_strA, L"dir/a.txt", "A's own\n");
  chmod((m_strA + "/dir/b.txt").c_str(), 0644);
  unlink((m_strA + "/dir/b.txt").c_str());
  // The profile by default is of a later server: keep-changes false carries them too.
  ASSERT_FALSE(A().RebaseToStream(DEMO_DEV, false, false));
  EXPECT_EQ(ReadFile(m_strA + "/dir/a.txt"), "A's own\n");
  EXPECT_EQ(State(A(), L"dir/a.txt") & 1u, 1u);
  EXPECT_EQ(ReadFile(m_strA + "/dir/b.txt"), "dir b on dev\n");
  EXPECT_EQ(A().GetStreamID(), DEMO_DEV);
  EditAndWrite(A(), m_strA, L"a.txt", "A a\n");
  EXPECT_EQ(Submit(A(), L"after the rebuild"), 0);
}

class StreamWork2010Test : public StreamWorkTest
{
protected:
  std::vector<std::string> ServerArgs() const override { return {"--profile", "2010/1c"}; }
};

TEST_F(StreamWork2010Test, BelowServer2010_1_4TheFlagDecidesWhetherLocalChangesAreCarried)
{
  EditAndWrite(A(), m_strA, L"dir/a.txt", "A's own\n");
  ASSERT_FALSE(A().RebaseToStream(DEMO_DEV, false, true));
  EXPECT_EQ(ReadFile(m_strA + "/dir/a.txt"), "A's own\n");
  EXPECT_EQ(State(A(), L"dir/a.txt") & 1u, 1u);
  ASSERT_FALSE(A().RebaseToStream(DEMO_DEV, false, false));
  EXPECT_EQ(ReadFile(m_strA + "/dir/a.txt"), "dir a\n");
  EXPECT_EQ(State(A(), L"dir/a.txt") & 1u, 0u);
  EXPECT_EQ(Mode(m_strA + "/dir/a.txt") & 0222u, 0u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
