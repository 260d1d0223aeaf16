#pragma once
// What may go when a workspace is deleted with its files: only a local
// folder of that workspace that is neither "/" nor the home directory nor
// above it, and that neither holds nor lies in a local folder of another
// workspace registered on this client. Paths are compared as written and
// as the links on their way resolve, so a link cannot smuggle a folder past
// the rules; erasing itself never follows a link.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CWorkspaceFolderEraser
{
public:
  // The other workspaces are those of the connection database's mapping
  // table but the one of nOwnID; the home directory is the user's.
  explicit CWorkspaceFolderEraser(uint32_t nOwnID);
  CWorkspaceFolderEraser(const std::vector<std::string>& aOtherFolders, const std::string& strHome);

  bool MayErase(const std::string& strFolder) const;
  // Erases the folder with its contents when it may, then, with bParents,
  // its empty parents; false when it may not or could not be erased.
  bool Erase(const VCM::CString& strFolder, bool bParents) const;

  // Every local folder of the registered workspaces but the one of
  // nExceptID (0: of them all).
  static VCM::CArray<VCM::CFilePath> ReadLocalFolders(uint32_t nExceptID);
  static std::vector<std::string> ReadOtherFolders(uint32_t nOwnID);

private:
  std::vector<std::string> m_aOtherFolders;
  std::string m_strHome;
};

} // namespace VWX
} // namespace KOLVEX
