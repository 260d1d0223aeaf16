// A workspace folder's listing of its files' state bits, for a folder of a
// few files, looked at one by one, and for one large enough that the disk
// is looked at on threads while the database is read: files unchanged,
// grown, touched with the same bytes, checked out and then grown (never
// modified), missing on disk and deleted, in turn, so that the files the
// disk is not asked about stand between those it is.

#include "TempDir.h"
#include "VCMSHA1Digest.h"
#include "VDBFileRecord.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VRWChangeProxy.h"
#include "VRWDatabaseStamp.h"
#include "VRWModifiedScan.h"
#include "VRWServerFileStatus.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "WorkspaceOnFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using VRO::CFileEnum;

enum TKind
{
  UNCHANGED,
  GROWN,
  TOUCHED,
  CHECKED_OUT_AND_GROWN,
  MISSING,
  DELETED,
  KIND_COUNT
};

// The bits the listing must give a file of each kind (a deleted one is
// listed apart, as not checked out and unmodified).
const uint32_t EXPECTED_BITS[KIND_COUNT] = {
  0, CFileEnum::STATE_MODIFIED, 0, CFileEnum::STATE_CHECKED_OUT | CFileEnum::STATE_BEING_CHANGED, 0, 0,
};

const uint32_t BIG_FOLDER = 2;

std::string SHA1Of(const std::string& strBytes)
{
  return VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBytes.data(), strBytes.size())).ToUTF8String();
}

// A workspace whose folder big holds nFiles files, file n of kind n
// modulo KIND_COUNT.
class CBigFolderWorkspace
{
public:
  explicit CBigFolderWorkspace(size_t nFiles)
  {
    m_pWorkspace = TEST::NewWorkspaceOnFolder(m_dir.GetPath());
    m_workspace = VRW::CWorkspacePtr(m_pWorkspace);
    ::mkdir((m_dir.GetPath() + "/big").c_str(), 0755);
    Fill(nFiles);
  }
  ~CBigFolderWorkspace() { m_pWorkspace->CloseDB(); }
  CBigFolderWorkspace(const CBigFolderWorkspace&) = delete;
  CBigFolderWorkspace& operator=(const CBigFolderWorkspace&) = delete;

  VRW::CWorkspace& Workspace() { return *m_pWorkspace; }

  // In the listing's order of names.
  static VCM::CString Name(size_t i)
  {
    char szName[32]; // room for any size_t, so the name is never cut
    snprintf(szName, sizeof(szName), "f%05zu.txt", i);
    return VCM::CString::FromUTF8(szName);
  }
  static TKind KindOf(size_t i) { return static_cast<TKind>(i % KIND_COUNT); }
  std::string Local(size_t i) const { return m_dir.GetPath() + "/big/" + Name(i).ToStdString(); }

private:
  // The database and the disk as a get of nFiles files into big left them,
  // then each file made its kind.
  void Fill(size_t nFiles)
  {
    {
      VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
      VDB::CTransaction transaction(pDB, 60000);
      TEST::PutRootStream(*pDB);
      TEST::AddFolderRecord(*pDB, 1, 0, L"");
      TEST::AddFolderRecord(*pDB, BIG_FOLDER, 1, L"big");
      for (size_t i = 0; i < nFiles; ++i)
        AddFile(*pDB, i);
      transaction.Commit();
    }
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = m_pWorkspace->GetChangeProxy(nullptr, true);
    for (size_t i = 0; i < nFiles; ++i)
      if (KindOf(i) == CHECKED_OUT_AND_GROWN)
      {
        VCM::CFilePath path(L"big/" + Name(i));
        ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess) << i;
      }
    ASSERT_FALSE(proxy->Commit(false));
    for (size_t i = 0; i < nFiles; ++i)
      MakeKind(i);
  }

  void AddFile(VRW::CWSDatabase& db, size_t i)
  {
    const std::string strBytes = "bytes of " + Name(i).ToStdString() + "\n";
    VDB::TFileRecord file;
    file.FileID = static_cast<uint32_t>(100 + i);
    file.FolderID = BIG_FOLDER;
    file.Name = Name(i);
    file.Revision = 1;
    file.HeadRevision = 1;
    file.SHA1 = VCM::CString::FromUTF8(SHA1Of(strBytes));
    file.Size = static_cast<uint32_t>(strBytes.size());
    file.Deleted = KindOf(i) == DELETED;
    if (!file.Deleted)
    {
      std::ofstream(Local(i), std::ios::binary) << strBytes;
      struct stat info;
      ::lstat(Local(i).c_str(), &info);
      file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
    }
    db.Add(db.GetFileTable(), file);
  }
  void MakeKind(size_t i) const
  {
    const std::string strLocal = Local(i);
    switch (KindOf(i))
    {
    case GROWN:
    case CHECKED_OUT_AND_GROWN:
      std::ofstream(strLocal, std::ios::binary | std::ios::app) << "more\n";
      break;
    case TOUCHED:
    {
      const struct timespec aTimes[2] = {{1500000000, 0}, {1500000000, 0}};
      ::utimensat(AT_FDCWD, strLocal.c_str(), aTimes, 0);
      break;
    }
    case MISSING:
      ::unlink(strLocal.c_str());
      break;
    default:
      break;
    }
  }

  TEST::CTempDir m_dir;
  VRW::CWorkspace* m_pWorkspace = nullptr;
  VRW::CWorkspacePtr m_workspace;
};

TEST(WorkspaceListerTest, EachFileGetsTheBitsOfItsKindInASmallOrALargeFolder)
{
  const size_t aSizes[] = {2 * KIND_COUNT, 3 * VRW::CModifiedScan::BATCH + KIND_COUNT + 1};
  for (const size_t nFiles : aSizes)
  {
    SCOPED_TRACE(std::to_string(nFiles) + " files");
    CBigFolderWorkspace workspace(nFiles);
    VRW::TObjectInvokeRef<CFileEnum> files = workspace.Workspace().GetFileEnum(L"big", true, 3);
    ASSERT_TRUE(files.IsOk());
    size_t nListed = 0;
    size_t nDeleted = 0;
    for (size_t i = 0; i < nFiles; ++i)
    {
      const TKind nKind = CBigFolderWorkspace::KindOf(i);
      const bool bDeleted = nKind == DELETED;
      size_t& nAt = bDeleted ? nDeleted : nListed;
      ASSERT_LT(nAt, static_cast<size_t>(bDeleted ? files->GetDeletedFileCount() : files->GetFileCount())) << i;
      const int nIndex = static_cast<int>(nAt++);
      const CFileEnum::TEntry& entry = bDeleted ? files->GetDeletedFile(nIndex) : files->GetFile(nIndex);
      EXPECT_EQ(entry.nID, 100 + i);
      EXPECT_EQ(entry.nState, EXPECTED_BITS[nKind])
        << CBigFolderWorkspace::Name(i).ToStdString() << " of kind " << nKind;
    }
    EXPECT_EQ(nListed, static_cast<size_t>(files->GetFileCount()));
    EXPECT_EQ(nDeleted, static_cast<size_t>(files->GetDeletedFileCount()));
    files->Release();
  }
}

// A listing of big made once the listings before it wrote nothing more
// (the first ones renew the stamps of files fresh from their get), so that
// a listing after it may take the rows kept of it.
VRW::TObjectInvokeRef<CFileEnum> ListSettled(VRW::CWorkspace& workspace)
{
  for (int i = 0; i < 20; ++i)
  {
    const VRW::CDatabaseStamp before = VRW::CDatabaseStamp::ReadEveryWrite(workspace);
    VRW::TObjectInvokeRef<CFileEnum> files = workspace.GetFileEnum(L"big", true, 3);
    if (VRW::CDatabaseStamp::ReadEveryWrite(workspace) == before)
      return files;
    files->Release();
  }
  return VRW::TObjectInvokeRef<CFileEnum>();
}

const size_t THREADED_FILES = 3 * VRW::CModifiedScan::BATCH + KIND_COUNT + 1;

TEST(WorkspaceListerTest, TheUnchangedFolderListedAgainGivesTheKeptRowsAndTheDiskAsItIsNow)
{
  CBigFolderWorkspace workspace(THREADED_FILES);
  VRW::TObjectInvokeRef<CFileEnum> settled = ListSettled(workspace.Workspace());
  ASSERT_TRUE(settled.IsOk());
  VRW::TObjectInvokeRef<CFileEnum> again = workspace.Workspace().GetFileEnum(L"big", true, 3);
  ASSERT_TRUE(again.IsOk());
  EXPECT_EQ(again->ShareLists(), settled->ShareLists()) << "the rows were read again";

  // Each look the listing made at a file is what the disk says of it.
  for (int n = 0; n < again->GetFileCount(); ++n)
  {
    const size_t i = again->GetFile(n).nID - 100;
    const VRO::TDiskLook* pLook = again->GetFileLook(n);
    struct stat info;
    const bool bOnDisk = ::lstat(workspace.Local(i).c_str(), &info) == 0;
    const TKind nKind = CBigFolderWorkspace::KindOf(i);
    if (nKind == CHECKED_OUT_AND_GROWN || !bOnDisk)
    {
      EXPECT_EQ(pLook, nullptr) << "a checked-out or missing file is not looked at: " << i;
      continue;
    }
    ASSERT_NE(pLook, nullptr) << i;
    EXPECT_TRUE(pLook->bRegular) << i;
    EXPECT_EQ(pLook->nSize, static_cast<uint64_t>(info.st_size)) << i;
    EXPECT_EQ(pLook->nModified, static_cast<int64_t>(info.st_mtime)) << i;
  }

  // A file grown on disk is modified at the next listing, while the
  // listing before it still shows what it found.
  std::ofstream(workspace.Local(0), std::ios::binary | std::ios::app) << "grown behind the listing\n";
  VRW::TObjectInvokeRef<CFileEnum> grown = workspace.Workspace().GetFileEnum(L"big", true, 3);
  ASSERT_TRUE(grown.IsOk());
  ASSERT_EQ(grown->GetFile(0).nID, 100u);
  EXPECT_EQ(grown->GetFile(0).nState, static_cast<uint32_t>(CFileEnum::STATE_MODIFIED));
  EXPECT_EQ(again->GetFile(0).nState, 0u);
  for (int n = 1; n < grown->GetFileCount(); ++n)
    EXPECT_EQ(grown->GetFile(n).nState, again->GetFile(n).nState) << n;
  settled->Release();
  again->Release();
  grown->Release();
}

TEST(WorkspaceListerTest, AChangeMadeBehindTheListingsBackShowsAtTheNextListing)
{
  const struct
  {
    const char* pszChange;
    std::function<void(CBigFolderWorkspace&)> fnChange;
    uint32_t nBits;
  } aChanges[] = {
    {"another connection writes the head revision",
     [](CBigFolderWorkspace& workspace) {
       std::thread other([&workspace] {
         TEST::SetHeadRevision(*workspace.Workspace().GetDB(), 100, 2);
         workspace.Workspace().CloseThreadDB();
       });
       other.join();
     },
     CFileEnum::STATE_OUT_OF_DATE},
    {"the listing's own connection writes the head revision",
     [](CBigFolderWorkspace& workspace) { TEST::SetHeadRevision(*workspace.Workspace().GetDB(), 100, 2); },
     CFileEnum::STATE_OUT_OF_DATE},
    {"the server tells of another user's lock",
     [](CBigFolderWorkspace& workspace) {
       VRW::CServerFileStatus::TStatus status;
       status.strLockUser = L"ann";
       workspace.Workspace().GetServerFileStatus().Put(100, status);
     },
     CFileEnum::STATE_LOCKED_BY_OTHER},
    {"the file grows on disk",
     [](CBigFolderWorkspace& workspace) {
       std::ofstream(workspace.Local(0), std::ios::binary | std::ios::app) << "more\n";
     },
     CFileEnum::STATE_MODIFIED},
  };
  for (const auto& change : aChanges)
  {
    SCOPED_TRACE(change.pszChange);
    CBigFolderWorkspace workspace(THREADED_FILES);
    VRW::TObjectInvokeRef<CFileEnum> settled = ListSettled(workspace.Workspace());
    ASSERT_TRUE(settled.IsOk());
    ASSERT_EQ(settled->GetFile(0).nID, 100u);
    ASSERT_EQ(settled->GetFile(0).nState, 0u);
    settled->Release();
    change.fnChange(workspace);
    VRW::TObjectInvokeRef<CFileEnum> files = workspace.Workspace().GetFileEnum(L"big", true, 3);
    ASSERT_TRUE(files.IsOk());
    EXPECT_EQ(files->GetFile(0).nState, change.nBits);
    files->Release();
  }
}

} // namespace
} // namespace KOLVEX
