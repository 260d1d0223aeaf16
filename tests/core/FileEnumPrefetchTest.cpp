// Folder listings made ahead on threads: each folder's listing is the one
// a direct listing gives, handed out once and only to the thread that made
// the prefetch, and never once the database has changed since; small runs,
// a second prefetch and an open transaction list nothing ahead.

#include "TempDir.h"
#include "VDBFileRecord.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VRWFileDigest.h"
#include "VRWFileEnumPrefetch.h"
#include "VRWFileStamp.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "WorkspaceOnFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

const int FOLDERS = 24;

// A workspace on disk whose database knows FOLDERS folders "dNN" below the
// root, each with the file "f.txt" (ID 100 + folder) as the last get left
// it, and "g.txt" deleted.
class FileEnumPrefetchTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_pWorkspace = TEST::NewWorkspaceOnFolder(m_tDir.GetPath());
    m_tWorkspace = VRW::CWorkspacePtr(m_pWorkspace);
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::CTransaction transaction(pDB, 60000);
    TEST::PutRootStream(*pDB);
    TEST::AddFolderRecord(*pDB, 1, 0, L"");
    for (int i = 0; i < FOLDERS; ++i)
    {
      TEST::AddFolderRecord(*pDB, static_cast<uint32_t>(2 + i), 1, Name(i));
      ::mkdir((m_tDir.GetPath() + "/" + Name(i).ToStdString()).c_str(), 0700);
      AddFile(FileID(i), static_cast<uint32_t>(2 + i), L"f.txt", false);
      AddFile(FileID(i) + 1000, static_cast<uint32_t>(2 + i), L"g.txt", true);
    }
    transaction.Commit();
    // A listing makes the tables it reads that the database still lacks
    // (the local changes' at its first file); a workspace in use has them
    // all.
    ASSERT_NE(Direct(Name(0)), "none");
  }
  void TearDown() override { m_pWorkspace->CloseDB(); }

  static VCM::CString Name(int i)
  {
    VCM::CString strName;
    strName.DoFormatUnicode(L"d%02d", i);
    return strName;
  }
  static uint32_t FileID(int i) { return static_cast<uint32_t>(100 + i); }
  VCM::CArray<VCM::CString> AllPaths(int nCount = FOLDERS) const
  {
    VCM::CArray<VCM::CString> aPaths;
    aPaths.Add(VCM::CString());
    for (int i = 0; i < nCount; ++i)
      aPaths.Add(Name(i));
    return aPaths;
  }

  // The file on disk and its record as the last get left it.
  void AddFile(uint32_t nID, uint32_t nFolder, const wchar_t* pszName, bool bDeleted)
  {
    VDB::TFileRecord file;
    file.FileID = nID;
    file.FolderID = nFolder;
    file.Name = pszName;
    file.Revision = 1;
    file.HeadRevision = 1;
    file.Deleted = bDeleted;
    if (!bDeleted)
    {
      const std::string strPath = LocalFile(nFolder - 2, pszName);
      std::ofstream(strPath) << "bytes";
      struct stat info;
      ::lstat(strPath.c_str(), &info);
      file.Size = static_cast<uint64_t>(info.st_size);
      file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
      uint64_t nSize = 0;
      VRW::CFileDigest::Of(strPath, file.SHA1, nSize);
      file.Stamp = VRW::CFileStamp::Take(strPath).Encode();
    }
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    pDB->Add(pDB->GetFileTable(), file);
  }
  std::string LocalFile(uint32_t nFolder, const wchar_t* pszName) const
  {
    return m_tDir.GetPath() + "/" + Name(static_cast<int>(nFolder)).ToStdString() + "/" +
           VCM::CString(pszName).ToStdString();
  }
  void SetHeadRevision(uint32_t nFileID, uint32_t nHead)
  {
    TEST::SetHeadRevision(*m_pWorkspace->GetDB(), nFileID, nHead);
  }

  // A listing as text: each entry's kind, ID, name and state bits.
  static std::string Dump(const VRW::TObjectInvokeRef<VRO::CFileEnum>& files)
  {
    if (!files.IsOk())
      return "none";
    std::string strOut;
    auto add = [&strOut](const char* pszKind, const VRO::CFileEnum::TEntry& entry) {
      strOut += std::string(pszKind) + " " + std::to_string(entry.nID) + " " + entry.strName.ToStdString() + " " +
                std::to_string(entry.nState) + ";";
    };
    for (int i = 0; i < files->GetFolderCount(); ++i)
      add("folder", files->GetFolder(i));
    for (int i = 0; i < files->GetFileCount(); ++i)
      add("file", files->GetFile(i));
    for (int i = 0; i < files->GetDeletedFileCount(); ++i)
      add("deleted", files->GetDeletedFile(i));
    return strOut;
  }
  std::string Direct(const VCM::CString& strPath, int nMode = 3)
  {
    return Dump(m_pWorkspace->GetFileEnum(strPath, true, nMode));
  }

  TEST::CTempDir m_tDir;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_tWorkspace;
};

TEST_F(FileEnumPrefetchTest, EachFolderGetsTheListingADirectListingGivesOnce)
{
  // One file changed on disk since the get, so the modified bit is at stake.
  std::ofstream(LocalFile(5, L"f.txt")) << "other bytes";
  std::vector<std::string> aExpected;
  const VCM::CArray<VCM::CString> aPaths = AllPaths();
  for (int i = 0; i < aPaths.GetCount(); ++i)
    aExpected.push_back(Direct(aPaths[i]));
  ASSERT_NE(aExpected[6].find("file 105 f.txt 256;"), std::string::npos) << aExpected[6];

  VRW::CFileEnumPrefetch prefetch(*m_pWorkspace, aPaths, true, 3);
  ASSERT_EQ(prefetch.GetHeldCount(), static_cast<size_t>(aPaths.GetCount()));
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> held = prefetch.Take(aPaths[i], true, 3);
    ASSERT_TRUE(held.IsOk()) << i;
    EXPECT_EQ(Dump(held), aExpected[static_cast<size_t>(i)]) << i;
    EXPECT_FALSE(prefetch.Take(aPaths[i], true, 3).IsOk()) << "handed out twice: " << i;
  }
  EXPECT_EQ(prefetch.GetHeldCount(), 0u);
}

TEST_F(FileEnumPrefetchTest, TheWorkspaceServesItsListingsWhileItLivesAndOnlyForTheSameArguments)
{
  VCM::CArray<VCM::CString> aPaths = AllPaths();
  {
    VRW::CFileEnumPrefetch prefetch(*m_pWorkspace, aPaths, true, 3);
    EXPECT_NE(Direct(Name(1), 2), "none");
    EXPECT_EQ(prefetch.GetHeldCount(), static_cast<size_t>(aPaths.GetCount())) << "another mode took a listing";
    Direct(Name(1));
    EXPECT_EQ(prefetch.GetHeldCount(), static_cast<size_t>(aPaths.GetCount() - 1));
  }
  // Gone with the prefetch: the workspace lists afresh.
  EXPECT_NE(Direct(Name(2)), "none");
}

TEST_F(FileEnumPrefetchTest, AWriteSinceTheListingsMakesEveryHeldListingStale)
{
  struct TCase
  {
    const char* pszWho;
    bool bOtherConnection;
  } aCases[] = {{"the owner's connection", false}, {"another thread's connection", true}};
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszWho);
    SetHeadRevision(FileID(3), 1);
    VRW::CFileEnumPrefetch prefetch(*m_pWorkspace, AllPaths(), true, 3);
    ASSERT_GT(prefetch.GetHeldCount(), 0u);
    if (c.bOtherConnection)
      std::thread([this] {
        SetHeadRevision(FileID(3), 2);
        m_pWorkspace->CloseThreadDB();
      }).join();
    else
      SetHeadRevision(FileID(3), 2);
    EXPECT_FALSE(prefetch.Take(Name(3), true, 3).IsOk());
    EXPECT_EQ(prefetch.GetHeldCount(), 0u);
    // What the folder lists instead shows the write: the file is out of date.
    EXPECT_NE(Direct(Name(3)).find("file 103 f.txt 128;"), std::string::npos) << Direct(Name(3));
  }
}

TEST_F(FileEnumPrefetchTest, AnotherThreadListsForItself)
{
  VRW::CFileEnumPrefetch prefetch(*m_pWorkspace, AllPaths(), true, 3);
  bool bHeld = true;
  std::thread([&] {
    bHeld = prefetch.Take(Name(0), true, 3).IsOk();
    m_pWorkspace->CloseThreadDB();
  }).join();
  EXPECT_FALSE(bHeld);
  EXPECT_TRUE(prefetch.Take(Name(0), true, 3).IsOk());
}

TEST_F(FileEnumPrefetchTest, NothingIsListedAheadWhenItWouldNotPayOrCouldNotBeTrusted)
{
  {
    VRW::CFileEnumPrefetch few(*m_pWorkspace, AllPaths(VRW::CFileEnumPrefetch::MIN_FOLDERS - 2), true, 3);
    EXPECT_EQ(few.GetHeldCount(), 0u) << "a small run";
  }
  {
    VRW::CFileEnumPrefetch first(*m_pWorkspace, AllPaths(), true, 3);
    VRW::CFileEnumPrefetch second(*m_pWorkspace, AllPaths(), true, 3);
    EXPECT_EQ(second.GetHeldCount(), 0u) << "a second prefetch";
    EXPECT_TRUE(first.Take(Name(0), true, 3).IsOk());
  }
  {
    // Rows not yet committed are the owner's alone.
    VDB::CTransaction transaction(m_pWorkspace->GetDB(), 60000);
    SetHeadRevision(FileID(4), 7);
    VRW::CFileEnumPrefetch open(*m_pWorkspace, AllPaths(), true, 3);
    EXPECT_EQ(open.GetHeldCount(), 0u) << "an open transaction";
    EXPECT_NE(Direct(Name(4)).find("file 104 f.txt 128;"), std::string::npos);
    transaction.Abort();
  }
}

TEST_F(FileEnumPrefetchTest, AnUnknownOrUnsafeFolderIsLeftToItsCaller)
{
  VCM::CArray<VCM::CString> aPaths = AllPaths();
  aPaths.Add(L"missing");
  aPaths.Add(L"../d01");
  VRW::CFileEnumPrefetch prefetch(*m_pWorkspace, aPaths, true, 3);
  EXPECT_EQ(prefetch.GetHeldCount(), static_cast<size_t>(aPaths.GetCount() - 2));
  EXPECT_FALSE(prefetch.Take(L"missing", true, 3).IsOk());
  EXPECT_EQ(Direct(L"../d01"), "none");
}

} // namespace
} // namespace KOLVEX
