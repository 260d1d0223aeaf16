#pragma once
// The crash handler's dump file as a running client holds it, found through
// the process's descriptors: a file without a name in /tmp, which only a
// crash links into place, or (where the file system makes none without a
// name) one named from the start.

#include <sys/types.h>

#include <string>

namespace KOLVEX {
namespace TEST {

class CHeldDumpFile
{
public:
  // None held.
  CHeldDumpFile() = default;
  // The one the process holds now, if any.
  explicit CHeldDumpFile(pid_t nPid);

  bool IsHeld() const { return m_bHeld; }
  // What the descriptor names, for messages.
  const std::string& GetTarget() const { return m_strTarget; }
  // The file is in /tmp under a dump file's name: after an end that was
  // not a crash, it must not be.
  bool IsLeft() const;

private:
  static bool IsDumpTarget(const std::string& strTarget);

  bool m_bHeld = false;
  std::string m_strTarget;
  dev_t m_nDevice = 0;
  ino_t m_nInode = 0;
};

} // namespace TEST
} // namespace KOLVEX
