#pragma once
// A workspace folder's listing from the workspace database, with the state
// bits computed afresh: out of date (the server's head revision is newer)
// and, when asked, modified on disk without a check-out (size and time
// against the last get's snapshot, then the SHA-1).

#include "VCMString.h"
#include "VROFileEnum.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VDB {
class TFileRecord;
}
namespace VRW {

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
  // Whether the file on disk differs from what the last get wrote.
  static bool IsModified(const std::string& strLocal, const VDB::TFileRecord& file);
  // The SHA-1 of the file's bytes (40 hex digits); false when it cannot be read.
  static bool DigestOf(const std::string& strLocal, VCM::CString& strSHA1);

private:
  CWorkspace& m_workspace;
  CWSDatabase* m_pDB;
};

} // namespace VRW
} // namespace KOLVEX
