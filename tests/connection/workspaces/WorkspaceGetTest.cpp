// Getting files of the demo stream into a workspace and listing it: the
// first update writes every file read-only with the server's bytes, a second
// writes nothing, each revision can be had on its own, a refused download
// writes nothing, and the listing's state bits follow the disk and the
// server's heads.

#include "WorkspaceFixture.h"

#include "VCMSHA1Digest.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VROFileEnum.h"
#include "VRWFile.h"
#include "VRWRevisionFetch.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspacePtr.h"

#include <fstream>
#include <map>
#include <signal.h>
#include <sstream>

namespace KOLVEX {
namespace TEST {
namespace {

using TFiles = std::map<std::string, std::string>;

const TFiles DEMO_DEV_FILES = {{"a.txt", "a 5\n"},
                               {"dir/a.txt", "dir a\n"},
                               {"dir/b.txt", "dir b on dev\n"},
                               {"dir/sub/c.txt", "dir sub c\n"}};

std::string SHA1Of(const std::string& strBytes)
{
  return VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBytes.data(), strBytes.size())).ToUTF8String();
}

class WorkspaceGetTest : public WorkspaceTest
{
protected:
  // Workspace "Main" of A on demo_dev in the fresh folder W.
  void MakeMain()
  {
    m_strW = NewFolder("W");
    const uint32_t nID = AddMain(m_strW);
    ASSERT_NE(nID, 0u);
    m_tWorkspace = Workspaces().GetWorkspaceByID(nID);
    ASSERT_TRUE(m_tWorkspace.IsOk());
  }

  bool Update()
  {
    VCM::CArray<VCM::CString> aConflicts;
    return UpdateWorkspace(m_tWorkspace, 1, aConflicts);
  }

  VRW::CWorkspace& Ws() { return *m_tWorkspace.GetObject(); }

  // Each file's bytes and modes, with its inode and time.
  std::map<std::string, std::string> Snapshot() const
  {
    std::map<std::string, std::string> snapshot;
    for (const auto& file : DEMO_DEV_FILES)
    {
      struct stat info;
      if (lstat((m_strW + "/" + file.first).c_str(), &info) != 0)
        continue;
      snapshot[file.first] = std::to_string(info.st_ino) + " " + std::to_string(info.st_mtim.tv_sec) + "." +
                             std::to_string(info.st_mtim.tv_nsec) + " " + std::to_string(info.st_mode);
    }
    return snapshot;
  }

  uint32_t FileID(const wchar_t* pszName)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_DEV, L"", false, false);
    VRO::CFileEnum::TEntry entry;
    EXPECT_TRUE(files.IsOk() && files->GetFileByName(pszName, entry));
    return entry.nID;
  }

  std::string m_strW;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

TEST_F(WorkspaceGetTest, TheFirstUpdateWritesEveryFileReadOnlyAndASecondWritesNothing)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  for (const auto& file : DEMO_DEV_FILES)
  {
    SCOPED_TRACE(file.first);
    const std::string strPath = m_strW + "/" + file.first;
    EXPECT_EQ(ReadFile(strPath), file.second);
    EXPECT_EQ(SHA1Of(ReadFile(strPath)), SHA1Of(file.second));
    EXPECT_EQ(Mode(strPath) & 0222, 0u) << "no write bits";
  }
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = Ws().GetFileEnum(L"", true, 3);
  ASSERT_TRUE(files.IsOk());
  VRO::CFileEnum::TEntry entry;
  ASSERT_TRUE(files->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nRevision, 5u);
  EXPECT_NE(Ws().GetRootSyncChangesetRef(), 0u);
  EXPECT_EQ(Ws().GetMIMETypeOfFile(entry.nID, 5), VCM::CString(L"text/plain"));

  const auto before = Snapshot();
  ASSERT_EQ(before.size(), DEMO_DEV_FILES.size());
  ASSERT_TRUE(Update());
  EXPECT_EQ(Snapshot(), before) << "nothing written again";
  EXPECT_EQ(GetLeftovers(m_strW), std::vector<std::string>())
    << "no temporary file left";
}

// However a revision's bytes wait for their place (a file of no name linked
// in, one whose link is refused and whose bytes go to a named file, a named
// temporary file renamed), an update leaves the same disk: the server's
// bytes read-only, a link that was in the way replaced (a plain file of the
// user's stays: WorkspaceExistingFilesTest), no temporary file, and each
// record holding the time of its file on disk.
TEST_F(WorkspaceGetTest, EveryWayOfPlacingARevisionLeavesTheSameFiles)
{
  Start();
  const VRW::CRevisionFetch::TTempWay aWays[] = {VRW::CRevisionFetch::wayUnnamed, VRW::CRevisionFetch::wayNoLinks,
                                                 VRW::CRevisionFetch::wayNamed};
  for (const VRW::CRevisionFetch::TTempWay eWay : aWays)
  {
    SCOPED_TRACE(static_cast<int>(eWay));
    const std::string strName = "W" + std::to_string(static_cast<int>(eWay));
    m_strW = NewFolder(strName);
    mkdir((m_strW + "/dir").c_str(), 0755);
    ASSERT_EQ(symlink("elsewhere", (m_strW + "/dir/b.txt").c_str()), 0);
    const uint32_t nID = AddMain(m_strW, false, VCM::CString::FromUTF8Strict(strName).wc_str());
    ASSERT_NE(nID, 0u);
    m_tWorkspace = Workspaces().GetWorkspaceByID(nID);
    ASSERT_TRUE(m_tWorkspace.IsOk());
    VRW::CRevisionFetch::SetTempWay(eWay);
    const bool bUpdated = Update();
    VRW::CRevisionFetch::SetTempWay(VRW::CRevisionFetch::wayUnnamed);
    ASSERT_TRUE(bUpdated);
    for (const auto& file : DEMO_DEV_FILES)
    {
      SCOPED_TRACE(file.first);
      const std::string strPath = m_strW + "/" + file.first;
      EXPECT_EQ(ReadFile(strPath), file.second);
      EXPECT_EQ(Mode(strPath), 0444u);
      struct stat info;
      ASSERT_EQ(lstat(strPath.c_str(), &info), 0);
      EXPECT_EQ(info.st_nlink, 1u);
      VDB::TFileRecord record;
      VDB::CIterator<VDB::TFileRecord> it(Ws().GetDB()->GetFileTable(), 0, nullptr);
      record.FileID = Ws().GetFile(VCM::CFilePath(VCM::CString::FromUTF8Strict(file.first)))->GetID();
      ASSERT_TRUE(it.GetEqual(&record, false));
      EXPECT_EQ(record.ModifiedTime, static_cast<uint32_t>(info.st_mtime));
    }
    EXPECT_EQ(GetLeftovers(m_strW), std::vector<std::string>())
      << "no temporary file left";
  }
}

TEST_F(WorkspaceGetTest, EachRevisionOfAFileIsWrittenWithItsOwnBytes)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  const uint32_t nID = FileID(L"a.txt");
  const std::string strTemp = NewFolder("temp");
  for (uint32_t nRevision = 1; nRevision <= 5; ++nRevision)
  {
    SCOPED_TRACE(nRevision);
    VCM::CFilePath out;
    VDB::TMIMERecord mime;
    ASSERT_TRUE(Ws().GetFileRevisionFile(DEMO_DEV, nID, nRevision, VCM::CFilePath(L"a.txt"), out,
                                         VCM::CFilePath(VCM::CString(strTemp.c_str(), wxConvUTF8)), mime, false));
    EXPECT_EQ(out.GeneratePath().ToUTF8String(), strTemp + "/a.txt");
    EXPECT_EQ(ReadFile(strTemp + "/a.txt"), "a " + std::to_string(nRevision) + "\n");
    EXPECT_EQ(Mode(strTemp + "/a.txt") & 0222, 0u);
  }
  VCM::CFilePath out;
  VDB::TMIMERecord mime;
  EXPECT_FALSE(Ws().GetFileRevisionFile(DEMO_DEV, nID, 6, VCM::CFilePath(L"a.txt"), out,
                                        VCM::CFilePath(VCM::CString(strTemp.c_str(), wxConvUTF8)), mime, false))
    << "no such revision";
}

TEST_F(WorkspaceGetTest, ARefusedDownloadWritesNothingAndTheNextIsNormal)
{
  // The first piece asked for (method 68 of the repository view) is refused.
  Start("A", {"--force-answer", "1:68:1@1"});
  MakeMain();
  const uint32_t nID = FileID(L"a.txt");
  const std::string strTemp = NewFolder("temp");
  VCM::CFilePath out;
  VDB::TMIMERecord mime;
  const VCM::CFilePath temp(VCM::CString(strTemp.c_str(), wxConvUTF8));
  EXPECT_FALSE(Ws().GetFileRevisionFile(DEMO_DEV, nID, 2, VCM::CFilePath(L"a.txt"), out, temp, mime, false));
  EXPECT_FALSE(Exists(strTemp + "/a.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(strTemp)) << "no temporary file left";
  ASSERT_TRUE(Ws().GetFileRevisionFile(DEMO_DEV, nID, 2, VCM::CFilePath(L"a.txt"), out, temp, mime, false));
  EXPECT_EQ(ReadFile(strTemp + "/a.txt"), "a 2\n");
}

TEST_F(WorkspaceGetTest, TheListingShowsFoldersThenFilesAndTheirStateBits)
{
  Start();
  MakeMain();
  ASSERT_TRUE(Update());
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = Ws().GetFileEnum(L"", true, 3);
  ASSERT_TRUE(files.IsOk());
  ASSERT_EQ(files->GetFolderCount(), 1);
  EXPECT_EQ(files->GetFolder(0).strName, VCM::CString(L"dir"));
  ASSERT_EQ(files->GetFileCount(), 1);
  EXPECT_EQ(files->GetFile(0).strName, VCM::CString(L"a.txt"));
  EXPECT_EQ(files->GetFile(0).nState, 0u) << "not modified, not out of date";
  EXPECT_EQ(files->GetDeletedFileCount(), 0);
  files->Release();
  VRW::TObjectInvokeRef<VRO::CFileEnum> sub = Ws().GetFileEnum(L"dir", true, 3);
  ASSERT_TRUE(sub.IsOk());
  EXPECT_EQ(sub->GetFolderCount(), 1);
  EXPECT_EQ(sub->GetFileCount(), 2);
  EXPECT_FALSE(Ws().GetFileEnum(L"nowhere", true, 3).IsOk());
  EXPECT_FALSE(Ws().GetFileEnum(L"../x", true, 3).IsOk());

  VRO::CFileEnum::TEntry entry;
  EXPECT_TRUE(Ws().GetFileEnum(L"", true, 2)->GetFileByName(L"a.txt", entry));

  // Made writable and rewritten: modified with n = 3, not looked at with 2.
  const std::string strA = m_strW + "/a.txt";
  ASSERT_EQ(chmod(strA.c_str(), 0644), 0);
  std::ofstream(strA, std::ios::binary | std::ios::trunc) << "changed here\n";
  ASSERT_TRUE(Ws().GetFileEnum(L"", true, 3)->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nState & VRO::CFileEnum::STATE_MODIFIED, VRO::CFileEnum::STATE_MODIFIED);
  ASSERT_TRUE(Ws().GetFileEnum(L"", true, 2)->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nState & VRO::CFileEnum::STATE_MODIFIED, 0u);

  EXPECT_TRUE(Ws().RefreshServerStatus(true));
  ASSERT_TRUE(Ws().GetFileEnum(L"", true, 2)->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nState & VRO::CFileEnum::STATE_OUT_OF_DATE, 0u);
  EXPECT_FALSE(Ws().IsOutOfDate());

  kill(m_pServer->Pid(), SIGKILL);
  m_pServer->WaitExit(std::chrono::milliseconds(5000));
  EXPECT_FALSE(Ws().RefreshServerStatus(true));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
