#pragma once
// Where the tests' temporary folders go: the folder TMPDIR names, else /tmp.

#include <filesystem>
#include <string>

namespace KOLVEX {
namespace TEST {

inline std::string TempBase()
{
  return std::filesystem::temp_directory_path().string();
}

} // namespace TEST
} // namespace KOLVEX
