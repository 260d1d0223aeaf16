#include "VFHMakeFileReadOnly.h"

#include <sys/stat.h>

namespace KOLVEX {
namespace VFH {

bool MakeFileReadOnly(const VCM::CString& strPath)
{
  const std::string strFile = strPath.ToUTF8String();
  struct stat tInfo;
  // A link is followed to its file, as the program that opens it would.
  if (::stat(strFile.c_str(), &tInfo) != 0 || !S_ISREG(tInfo.st_mode))
    return false;
  return ::chmod(strFile.c_str(), tInfo.st_mode & 07777 & ~(S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace VFH
} // namespace KOLVEX
