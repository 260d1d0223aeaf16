#pragma once
// Whether anything stands at a path, a dangling link included: a test that
// checks a name was made or removed asks of the name itself, not of what a
// link there points at.

#include <sys/stat.h>

#include <string>

namespace KOLVEX {
namespace TEST {

inline bool PathExists(const std::string& strPath)
{
  struct stat tInfo;
  return ::lstat(strPath.c_str(), &tInfo) == 0;
}

} // namespace TEST
} // namespace KOLVEX
