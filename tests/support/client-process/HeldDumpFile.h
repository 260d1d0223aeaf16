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
  // The one the process holds now, if any; this object holds it open too,
  // so that the file outlives the process and is told apart from any file
  // made later.
  explicit CHeldDumpFile(pid_t nPid);
  ~CHeldDumpFile();
  CHeldDumpFile(CHeldDumpFile&& tOther) noexcept;
  CHeldDumpFile& operator=(CHeldDumpFile&& tOther) noexcept;
  CHeldDumpFile(const CHeldDumpFile&) = delete;
  CHeldDumpFile& operator=(const CHeldDumpFile&) = delete;

  bool IsHeld() const { return m_nFile >= 0; }
  // What the descriptor names, for messages.
  const std::string& GetTarget() const { return m_strTarget; }
  // The file has a name somewhere: after an end that was not a crash, it
  // must not have.
  bool IsLeft() const;

private:
  static bool IsDumpTarget(const std::string& strTarget);

  int m_nFile = -1;
  std::string m_strTarget;
};

} // namespace TEST
} // namespace KOLVEX
