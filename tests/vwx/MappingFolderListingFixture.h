#pragma once
// A workspace folder on disk with a database that knows some of it: the
// root (folder 1) holds the controlled folder "dir" (2), the deleted
// folder "gone" (3, deleted at changeset 9 with its sub-folder "sub" and
// its file "x.c"), the controlled file a.txt (10, revision 5) and the
// deleted file old.txt (11). The disk holds a.txt, dir/, old.txt and what
// each test adds.

#include "MappingFileNodeFixture.h"
#include "VCMDirectoryData.h"
#include "VDBFileRecord.h"
#include "VDBFolderRecord.h"
#include "VDBFolderRevRecord.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VWXFolderItemNode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The node types a listing gives.
enum
{
  FILE_ = 10,
  FOLDER = 11,
  CLIENT_FILE = 12,
  CLIENT_FOLDER = 13,
  DEL_FILE = 14,
  DEL_FOLDER = 15,
  LOCAL_CHANGESETS = 16,
  SUBMITTED = 19,
  PENDING = 20,
  ACTIVE_ISSUES = 67
};

class MappingFolderListingFixture : public MappingItemFixture
{
protected:
  void SetUp() override
  {
    MappingItemFixture::SetUp();
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::TWSStreamRecord stream;
    stream.StreamKey = 1;
    stream.StreamID = 4;
    stream.RootFolderID = 1;
    stream.SyncChangesetID = 9;
    pDB->PutStreamRecord(stream);
    AddFolder(1, 0, L"", false, 9);
    AddFolder(2, 1, L"dir", false, 9);
    AddFolder(3, 1, L"gone", true, 9);
    AddFolder(4, 3, L"sub", true, 9);
    AddFile(10, 1, L"a.txt", 5, false);
    AddFile(11, 1, L"old.txt", 3, true);
    AddFile(12, 3, L"x.c", 2, true);
    pDB->PutFolderRevisions();
    WriteFile("a.txt", 3);
    WriteFile("old.txt", 3);
    MakeDir("dir");
  }

  void AddFolder(uint32_t nID, uint32_t nParent, const wchar_t* pszName, bool bDeleted, uint32_t nChangeset)
  {
    VDB::TFolderRecord folder;
    folder.nID = nID;
    folder.nParentID = nParent;
    folder.strName = pszName;
    folder.bDeleted = bDeleted;
    folder.nChangesetID = nChangeset;
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    pDB->Add(pDB->GetFolderTable(), folder);
  }
  // Added, or updated when the file is known.
  void AddFile(uint32_t nID, uint32_t nFolder, const wchar_t* pszName, uint32_t nRevision, bool bDeleted)
  {
    VDB::TFileRecord file;
    file.FileID = nID;
    file.FolderID = nFolder;
    file.Name = pszName;
    file.Revision = nRevision;
    file.ChangesetID = 9;
    file.Deleted = bDeleted;
    VRW::CWSDatabase* pDB = m_pWorkspace->GetDB();
    VDB::TFileRecord known;
    known.FileID = nID;
    VDB::CIterator<VDB::TFileRecord> it(pDB->GetFileTable(), 0, nullptr);
    if (it.GetEqual(&known, false))
      pDB->Update(pDB->GetFileTable(), file);
    else
      pDB->Add(pDB->GetFileTable(), file);
  }
  void MakeDir(const std::string& strName) { ASSERT_EQ(::mkdir(LocalPath(strName).c_str(), 0700), 0); }
  void MakeLink(const std::string& strTarget, const std::string& strName)
  {
    ASSERT_EQ(::symlink(strTarget.c_str(), LocalPath(strName).c_str()), 0);
  }

public:
  struct TChild
  {
    int nType;
    std::string strName;
    bool operator<(const TChild& other) const
    {
      return nType != other.nType ? nType < other.nType : strName < other.strName;
    }
    bool operator==(const TChild& other) const { return nType == other.nType && strName == other.strName; }
  };
  // Each child's type and, for a workspace item, its name.
  static std::vector<TChild> Children(const VCM::CArray<VWX::CNodePtr>& aChildren)
  {
    std::vector<TChild> aOut;
    for (int i = 0; i < aChildren.GetCount(); ++i)
    {
      const auto* pItem = dynamic_cast<const VWX::CFolderItemNode*>(static_cast<VWX::CNode*>(aChildren[i]));
      aOut.push_back({static_cast<int>(aChildren[i].GetType()),
                      pItem != nullptr ? std::string(pItem->GetPath().GetLastItem().ToUTF8()) : std::string()});
    }
    return aOut;
  }
  // The children from one place on, a group whose order the disk decides.
  static std::set<TChild> Group(const std::vector<TChild>& aChildren, size_t nFirst, size_t nCount)
  {
    std::set<TChild> group;
    for (size_t i = nFirst; i < nFirst + nCount && i < aChildren.size(); ++i)
      group.insert(aChildren[i]);
    return group;
  }

protected:
};

} // namespace TEST
} // namespace KOLVEX
