#pragma once
// One folder held open while a run of steps goes to its files, so that
// each step looks up one name rather than the whole path. Opening another
// folder lets go of the one held.

#include <string>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

class CHeldFolder
{
public:
  CHeldFolder() = default;
  CHeldFolder(const CHeldFolder&) = delete;
  CHeldFolder& operator=(const CHeldFolder&) = delete;
  ~CHeldFolder() { Close(); }

  // The folder of the absolute path, open; -1 when it cannot be opened or
  // the path names no item in a folder. pszName receives the path's last
  // item (inside strPath).
  int Open(const std::string& strPath, const char*& pszName);
  // lstat of the path through its folder; false when it cannot be read.
  bool Stat(const std::string& strPath, struct stat& info);
  void Close();

private:
  std::string m_strFolder;
  int m_nFd = -1;
};

} // namespace VRW
} // namespace KOLVEX
