#pragma once
// The SHA-1 of a file's bytes, read piece by piece and never through a
// symbolic link: the one way the workspace code tells what a file holds.

#include "VCMString.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRW {

class CFileDigest
{
public:
  CFileDigest() = delete;

  // False when the file cannot be read to its end.
  static bool Of(const std::string& strLocal, VCM::CString& strSHA1, uint64_t& nSize);
  // Whether the file's bytes have that digest.
  static bool Matches(const std::string& strLocal, const VCM::CString& strSHA1);
};

} // namespace VRW
} // namespace KOLVEX
