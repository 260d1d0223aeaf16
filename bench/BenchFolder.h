#pragma once
// A fresh folder of a benchmark's own in the run's folder, set aside at its
// end and removed with everything in it when the run ends; and that for
// folders a benchmark makes itself.
// Removal goes through the file system, not a shell: a folder's name never
// becomes part of a command line.

#include <string>

namespace KOLVEX {
namespace BENCH {

class CBenchFolder
{
public:
  // Its name begins with the tag; Path() is empty when it could not be
  // made.
  explicit CBenchFolder(const char* pszTag);
  ~CBenchFolder();
  CBenchFolder(const CBenchFolder&) = delete;
  CBenchFolder& operator=(const CBenchFolder&) = delete;

  const std::string& Path() const { return m_strPath; }

  // Removes the folder and all in it, read-only folders too (a workspace's
  // get leaves some); says so on standard error and returns false when it
  // cannot. An empty path or a missing folder is nothing to remove.
  static bool Remove(const std::string& strPath);

  // Sets a folder aside for the end of the run: moved into the run's
  // folder of discarded ones, which goes with the run's folder after the
  // last benchmark, so that unlinking a setting's hundred thousand files
  // holds up neither the benchmarks after it nor their measurements. A
  // folder that cannot be moved is removed at once.
  static void Discard(const std::string& strPath);

private:
  std::string m_strPath;
};

} // namespace BENCH
} // namespace KOLVEX
