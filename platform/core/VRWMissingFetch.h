#pragma once
// Controlled files and folders gone from the disk written there again at
// the revision the workspace records, as an update writes files: the
// bytes checked against their SHA-1 (from the content store, else fetched
// from the server first), read-only, through a temporary file of the
// target's folder, and the file's stamp recorded so that it reads as
// unchanged. Nothing present on disk is written over and no symbolic link
// is followed on the way.

#include "VCMFilePath.h"
#include "VCMString.h"

#include <functional>

namespace KOLVEX {
namespace VRW {

class CWorkspace;

class CMissingFetch
{
public:
  explicit CMissingFetch(CWorkspace& workspace) : m_workspace(workspace) {}

  // Empty when the file is back; otherwise why it is not.
  VCM::CString GetFile(const VCM::CFilePath& path);
  // The folder and the folders above it made again where they are gone,
  // then every controlled file and folder it held; each file that could
  // not be written is handed to fnFailed with its reason. Empty when the
  // folder itself could be made.
  typedef std::function<void(const VCM::CFilePath&, const VCM::CString&)> TFailed;
  VCM::CString GetFolder(const VCM::CFilePath& path, const TFailed& fnFailed);

private:
  // The folders up to and including the path's last one made where gone;
  // empty when every one is a real folder (not a link) afterwards.
  VCM::CString MakeFolders(const VCM::CFilePath& path, int nSegments);
  void GetContents(const VCM::CFilePath& folder, const TFailed& fnFailed);
  // The recorded bytes in the content store, fetched when it lacks them.
  VCM::CString EnsureStored(uint32_t nFileID, uint32_t nRevision, const VCM::CString& strSHA1);

  CWorkspace& m_workspace;
};

} // namespace VRW
} // namespace KOLVEX
