// A workspace folder's listing of its files' state bits, for a folder of a
// few files, looked at one by one, and for one large enough that the disk
// is looked at on threads while the database is read: files unchanged,
// grown, touched with the same bytes, checked out and then grown (never
// modified), missing on disk and deleted, in turn, so that the files the
// disk is not asked about stand between those it is.

#include "TempDir.h"
#include "VCMSHA1Digest.h"
#include "VDBFileRecord.h"
#include "VDBTransaction.h"
#include "VROFileEnum.h"
#include "VRWChangeProxy.h"
#include "VRWModifiedScan.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "WorkspaceOnFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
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
  0,
  CFileEnum::STATE_MODIFIED,
  0,
  CFileEnum::STATE_CHECKED_OUT | CFileEnum::STATE_BEING_CHANGED,
  0,
  0,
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
      EXPECT_EQ(entry.nState, EXPECTED_BITS[nKind]) << CBigFolderWorkspace::Name(i).ToStdString() << " of kind " << nKind;
    }
    EXPECT_EQ(nListed, static_cast<size_t>(files->GetFileCount()));
    EXPECT_EQ(nDeleted, static_cast<size_t>(files->GetDeletedFileCount()));
    files->Release();
  }
}

} // namespace
} // namespace KOLVEX
