#pragma once
// A workspace folder's listing from the workspace database, with the state
// bits computed afresh: out of date (the server's head revision is newer)
// and, when asked, modified on disk without a check-out (size and time
// against the last get's snapshot, then the SHA-1), with what each look at
// a file saw. The rows of a folder listed again while nothing changed them
// come from the connection's CListingCache.

#include "VCMString.h"
#include "VROFileEnum.h"
#include "VRWListingCache.h"
#include "VRWModifiedScan.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VDB {
class TFileRecord;
struct TChangeItemRecord;
} // namespace VDB
namespace VRW {

class CChangeStates;
class CWorkspace;
class CWSDatabase;

class CWorkspaceLister
{
public:
  explicit CWorkspaceLister(CWorkspace& workspace);

  // The folder's ID below the root ("" the root itself); false when a
  // name is unknown or unsafe.
  bool FindFolder(const VCM::CString& strPath, uint32_t& nFolderID);
  void Fill(VRO::CFileEnum& files, uint32_t nFolderID, const VCM::CString& strPath, bool bWithDeleted, int nMode);
  // From then on, the modified bit of mode 3 comes from every file's bytes,
  // the stamps never trusted (a forced consistency check).
  void SetCompareBytes(bool bCompare) { m_bCompareBytes = bCompare; }
  // Whether the file on disk differs from what the last get wrote.
  static bool IsModified(const std::string& strLocal, const VDB::TFileRecord& file);
  // The SHA-1 of the file's bytes (40 hex digits); false when it cannot be read.
  static bool DigestOf(const std::string& strLocal, VCM::CString& strSHA1);
  // The state bits and used-by text a listing gives a file of those
  // revisions whose change item is the one given, when that item checks
  // it out; a checked-out file is never compared with its snapshot, so no
  // disk is read. False for any other item: only a listing tells.
  static bool CheckedOutState(CWorkspace& workspace, uint32_t nFileID, uint32_t nRevision, uint32_t nHeadRevision,
                              const VDB::TChangeItemRecord& item, uint32_t& nState, VCM::CString& strUsedBy);

private:
  void FillFolders(VRO::CFileEnum& files, uint32_t nFolderID, bool bWithDeleted);
  void List(VRO::CFileEnum& files, uint32_t nFolderID, const VCM::CString& strPath, bool bWithDeleted, int nMode);
  // The folder's files from the database into the listing, and those to
  // look at into the rows and the scan.
  void ReadFiles(VRO::CFileEnum& files, uint32_t nFolderID, bool bWithDeleted, bool bLooked, CListingCache::TRows& rows,
                 CModifiedScan& scan);
  // Hands a kept file to the scan.
  void Queue(CModifiedScan& scan, const CModifiedScan::TItem& item) const;
  // The file's entry, new and empty, with every state bit but the
  // modified one.
  static void Fill(VRO::CFileEnum::TEntry& entry, const VDB::TFileRecord& file, const CChangeStates& states);
  // The out-of-date bit of a file of those revisions.
  static uint32_t RevisionBits(uint32_t nRevision, uint32_t nHeadRevision);

  CWorkspace& m_workspace;
  CWSDatabase* m_pDB;
  bool m_bCompareBytes = false;
};

} // namespace VRW
} // namespace KOLVEX
