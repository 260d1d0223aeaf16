#pragma once
// Writing a file's new bytes without ever leaving half of them: a
// temporary file beside the target, renamed over it.

#include <string>

namespace KOLVEX {
namespace VRW {

class CReplaceFile
{
public:
  CReplaceFile() = delete;

  // The target keeps its permissions; a new one gets 0644. False when the
  // bytes could not be written or renamed into place: the target is then
  // as it was, and nothing is left beside it.
  static bool Write(const std::string& strTarget, const std::string& strBytes);
  // The whole file; false when it cannot be read.
  static bool Read(const std::string& strPath, std::string& strBytes);
};

} // namespace VRW
} // namespace KOLVEX
