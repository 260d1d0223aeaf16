#pragma once
// Whether the maps of a new workspace can make one: the reasons a refused
// workspace sheet shows its user, so that it does not stay open silent.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRO {

class CMappingValidator
{
public:
  // The most maps and the longest path (UTF-8 bytes) a workspace takes.
  static constexpr int MAX_MAPS = 256;
  static constexpr size_t MAX_PATH_BYTES = 4096;

  // The local folders and the stream paths of the same maps, and the
  // user's home folder, which no workspace may hold or lie around.
  CMappingValidator(const VCM::CArray<VCM::CFilePath>& aLocalFolders, const VCM::CArray<VCM::CFilePath>& aStreamPaths,
                    const VCM::CFilePath& home);

  // Empty when the maps are valid, else the one reason, as the user reads it.
  VCM::CString Check() const;

  // The home folder of the process, from $HOME; empty when unset.
  static VCM::CFilePath HomeFolder();

private:
  VCM::CString CheckSizes() const;
  VCM::CString CheckStreamPaths() const;
  VCM::CString CheckLocalFolders() const;
  VCM::CString CheckLocalFolder(const VCM::CFilePath& folder) const;
  static bool Nested(const VCM::CFilePath& a, const VCM::CFilePath& b);

  const VCM::CArray<VCM::CFilePath>& m_aLocal;
  const VCM::CArray<VCM::CFilePath>& m_aStream;
  VCM::CFilePath m_home;
};

} // namespace VRO
} // namespace KOLVEX
