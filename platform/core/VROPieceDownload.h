#pragma once
// Writing a revision's bytes from the server into local files without
// trusting anything the server names: new files are made exclusively with
// names of our own, the bytes are checked against their SHA-1 as they come,
// and a file that replaces another is written beside it and renamed over it
// only when every byte arrived and matched.

#include "VROPieceQueue.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <sys/types.h>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CPieceDownload
{
public:
  // Writes the bytes into the open file; false when the file cannot take
  // them.
  typedef std::function<bool(int)> TWrite;

  // A new file "<prefix><32 hex digits><suffix>" inside the folder, made
  // with that mode and never over one that was there; -1 when none can be.
  static int CreateNew(const std::string& strFolder, const std::string& strPrefix, const std::string& strSuffix,
                       std::string& strPath, mode_t nMode = 0600);
  // Downloads the revision's pieces into the open file; false when a piece
  // failed, the file refused a write or the bytes do not match the digest.
  static bool Download(CReposView& view, const CPieceQueue::TDownload& download, int nFile);
  // Writes the target whole through a new temporary file of the same
  // folder (made with that mode) renamed over it once fnWrite succeeded;
  // the file takes the modification time given unless it is 0. With bSync
  // its bytes reach the disk before the rename. False leaves the target as
  // it was and nothing else behind.
  static bool ReplaceWhole(const std::string& strTarget, const TWrite& fnWrite, time_t nModTime = 0,
                           mode_t nMode = 0600, bool bSync = true);
  static bool IsFolder(const std::string& strPath);
};

} // namespace VRO
} // namespace KOLVEX
