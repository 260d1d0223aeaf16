// A renewal of the whole loaded workspace (the factory's Refresh), which
// lists the loaded folders' database items and local directories ahead on
// threads once enough folders are loaded: every folder still shows what
// its own database rows and its own directory hold at the time of the
// renewal.

#include "MappingFolderListingFixture.h"
#include "VRWFileDigest.h"
#include "VRWFileStamp.h"
#include "VRWWSDatabase.h"
#include "VWXFolderListingPrefetch.h"
#include "VWXLocalDirListing.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// More loaded folders than a renewal lists one by one.
const int FOLDERS = 20;
const unsigned int STATE_MODIFIED = 256;

class MappingWorkspaceRenewalTest : public MappingFolderListingFixture
{
protected:
  void SetUp() override
  {
    MappingFolderListingFixture::SetUp();
    for (int i = 0; i < FOLDERS; ++i)
    {
      const std::string strName = Name(i);
      AddFolder(FolderID(i), 1, wxString::FromUTF8(strName).wc_str(), false, 9);
      MakeDir(strName);
      WriteFile(strName + "/f.txt", 4);
      AddFile(FileID(i), FolderID(i), L"f.txt", 1, false);
      KeepDiskState(i);
    }
    CNodePtr root(m_pFactory->GetMappingNode());
    root->Refresh(0, true, false);
    for (int i = 0; i < FOLDERS; ++i)
      Folder(i)->Refresh(0, true, false);
  }

  static std::string Name(int i) { return "d" + std::to_string(10 + i); }
  static uint32_t FolderID(int i) { return static_cast<uint32_t>(20 + i); }
  static uint32_t FileID(int i) { return static_cast<uint32_t>(200 + i); }

  // The file record as the last get left it: its size and time on disk.
  void KeepDiskState(int i)
  {
    struct stat info;
    ASSERT_EQ(::lstat(LocalPath(Name(i) + "/f.txt").c_str(), &info), 0);
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::TFileRecord file;
    file.FileID = FileID(i);
    VDB::CIterator<VDB::TFileRecord> it(pDB->GetFileTable(), 0, nullptr);
    ASSERT_TRUE(it.GetEqual(&file, false));
    file.Size = static_cast<uint64_t>(info.st_size);
    file.ModifiedTime = static_cast<uint32_t>(info.st_mtime);
    // Both as a get keeps them: a stamp taken this soon after the write is
    // racy, and the digest then answers.
    file.Stamp = VRW::CFileStamp::Take(LocalPath(Name(i) + "/f.txt")).Encode();
    uint64_t nSize = 0;
    ASSERT_TRUE(VRW::CFileDigest::Of(LocalPath(Name(i) + "/f.txt"), file.SHA1, nSize));
    pDB->Update(pDB->GetFileTable(), file);
  }
  CMappingFolderNode* Folder(int i)
  {
    VRO::TFolder folder;
    folder.nID = FolderID(i);
    folder.strName = wxString::FromUTF8(Name(i));
    VCM::CFilePath path;
    path.Add(folder.strName);
    return static_cast<CMappingFolderNode*>(m_pFactory->GetMappingFolderNode(folder, 1, path));
  }
  std::vector<TChild> Shown(int i) { return Children(Folder(i)->GetChildren()); }
  const CMappingFileNode* FileShown(int i)
  {
    const VCM::CArray<CNodePtr>& aChildren = Folder(i)->GetChildren();
    for (int j = 0; j < aChildren.GetCount(); ++j)
      if (aChildren[j].GetType() == NODE_TYPE_MAPPING_FILE)
        return static_cast<const CMappingFileNode*>(static_cast<CNode*>(aChildren[j]));
    return nullptr;
  }
};

TEST_F(MappingWorkspaceRenewalTest, EachFolderShowsItsOwnRowsAndDirectoryAsTheyAreNow)
{
  // Changes on disk and in the database since the folders were listed.
  WriteFile(Name(7) + "/new.txt", 2);
  std::ofstream(LocalPath(Name(11) + "/f.txt"), std::ios::app) << "more";
  ASSERT_EQ(std::remove(LocalPath(Name(13) + "/f.txt").c_str()), 0);
  WriteFile(Name(13) + "/g.txt", 1);
  AddFile(FileID(13), FolderID(13), L"f.txt", 1, true);
  MakeDir(Name(15) + "/sub");

  m_pFactory->Refresh(false);

  for (int i = 0; i < FOLDERS; ++i)
  {
    SCOPED_TRACE(Name(i));
    std::vector<TChild> aExpected;
    if (i == 13)
      aExpected = {{DEL_FILE, "f.txt"}, {CLIENT_FILE, "g.txt"}};
    else if (i == 7)
      aExpected = {{FILE_, "f.txt"}, {CLIENT_FILE, "new.txt"}};
    else if (i == 15)
      aExpected = {{FILE_, "f.txt"}, {CLIENT_FOLDER, "sub"}};
    else
      aExpected = {{FILE_, "f.txt"}};
    EXPECT_EQ(Shown(i), aExpected);
    if (i == 13)
      continue;
    const CMappingFileNode* pFile = FileShown(i);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ((pFile->GetFile().nState & STATE_MODIFIED) != 0, i == 11);
  }
}

// The folders' listings look at their controlled files for the modified
// bits and hand on what they saw, so a renewal's read ahead of the
// directories leaves the regular files' status to them, as each folder's
// own read does: a renewal of a large workspace otherwise asked the disk
// twice for every file. A link is still followed by the read itself.
TEST_F(MappingWorkspaceRenewalTest, TheReadAheadLeavesTheRegularFilesStatusToTheListing)
{
  MakeLink("f.txt", Name(3) + "/link.txt");
  VCM::CArray<CMappingFolderNode*> aFolders;
  for (int i = 0; i < FOLDERS; ++i)
    aFolders.Add(Folder(i));
  CFolderListingPrefetch prefetch(*m_pWorkspace, aFolders);

  for (int i = 0; i < FOLDERS; ++i)
  {
    SCOPED_TRACE(Name(i));
    CLocalDirListing held;
    ASSERT_TRUE(prefetch.TakeLocalDirListing(Folder(i)->GetLocalPathText(), held));
    ASSERT_EQ(held.GetEntries().size(), i == 3 ? 2u : 1u);
    for (const CLocalDirListing::TEntry& entry : held.GetEntries())
    {
      SCOPED_TRACE(entry.strName.ToUTF8String());
      const bool bLink = entry.strName == L"link.txt";
      EXPECT_EQ(entry.bStatusLeft, !bLink);
      EXPECT_EQ(entry.bLooked, bLink);
      EXPECT_TRUE(entry.bRegular);
    }
  }
}

} // namespace
} // namespace KOLVEX
