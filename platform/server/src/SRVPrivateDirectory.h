#pragma once

#include <string>
#include <vector>

namespace KOLVEX::SRV {

// The data directory, the owner's alone: created 0700 when missing; an
// existing one that is wider, and the files named that lie in it, tightened
// (a directory shared with others, such as one with the sticky bit or one of
// another user, is left as it is: its other contents are not the store's).
class CPrivateDirectory {
public:
  // What was tightened or left, as the text of one note; empty when all was
  // private already. Throws EStartupError when the directory cannot be made.
  static std::string Prepare(const std::string& path, const std::vector<std::string>& files);

private:
  static void Create(const std::string& path);
  static std::string TightenDirectory(const std::string& path);
};

}  // namespace KOLVEX::SRV
