#pragma once
// Replaces a file's content without ever leaving it half-written: the new
// bytes go to a temporary file beside it, reach the disk, take the
// original's permission bits (and owner and group where the system allows)
// and are renamed over it. A reader that opened the file before keeps
// reading the old bytes. A symbolic link is followed: its target is
// replaced and the link stays. Whatever fails, the temporary file goes and
// the original keeps its bytes and mode.

#include "VCMString.h"
#include "VFHFileWriteStream.h"

#include <sys/types.h>

namespace KOLVEX {
namespace VFH {

class CFileReplacer
{
public:
  explicit CFileReplacer(const VCM::CString& strPath);
  // Removes the temporary file unless Commit succeeded.
  ~CFileReplacer();
  CFileReplacer(const CFileReplacer&) = delete;
  CFileReplacer& operator=(const CFileReplacer&) = delete;

  // Finds the file the path names (through links) and reads its status;
  // false when it cannot.
  bool ReadTarget();
  mode_t GetTargetMode() const { return m_nMode; }
  // Creates the temporary file (exclusively, under a new name) and opens
  // the stream on it with the flags; false when it cannot be made.
  bool Begin(unsigned int nFlags);
  CFileWriteStream& GetStream() { return m_tStream; }
  // Puts the written bytes in the original's place. Throws EFileError when
  // a step fails; the original is then unchanged.
  void Commit();

private:
  void MoveIntoPlace();

  VCM::CString m_strPath;
  std::string m_strTarget;
  std::string m_strTemp;
  mode_t m_nMode;
  uid_t m_nOwner;
  gid_t m_nGroup;
  CFileWriteStream m_tStream;
  bool m_bStarted;
  bool m_bCommitted;
};

} // namespace VFH
} // namespace KOLVEX
