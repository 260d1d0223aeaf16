#pragma once
// The SHA-1 of a file's bytes, read piece by piece and never through a
// symbolic link: the one way the workspace code tells what a file holds.

#include "VCMString.h"
#include "VRWFileStamp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CFileDigest
{
public:
  CFileDigest() = delete;

  // False when the file cannot be read to its end.
  static bool Of(const std::string& strLocal, VCM::CString& strSHA1, uint64_t& nSize);
  // The same, and pVouching receives the stamp that vouches for the bytes
  // read (CFileStamp::Vouching: empty when the file was written meanwhile
  // or within the tick of the read).
  static bool Of(const std::string& strLocal, VCM::CString& strSHA1, uint64_t& nSize, CFileStamp* pVouching);
  // Whether the file's bytes have that digest.
  static bool Matches(const std::string& strLocal, const VCM::CString& strSHA1);
  // The same; when they have, vouching receives the stamp that vouches for
  // them, so that the quick test can trust the file again.
  static bool Matches(const std::string& strLocal, const VCM::CString& strSHA1, CFileStamp& vouching);

  // For tests: from WatchReads(true) on, the path of every file whose
  // bytes are read is kept until taken; WatchReads(false) stops and
  // forgets them.
  static void WatchReads(bool bWatch);
  static std::vector<std::string> TakeReads();
};

} // namespace VRW
} // namespace KOLVEX
