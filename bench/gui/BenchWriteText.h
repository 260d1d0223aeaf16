#pragma once
// A setting's file given its text, written over what the file held. The
// bytes are written in place and any rest cut off, never by truncating
// the file to nothing first: the file system flushes a file that was
// truncated to nothing and written again as it is closed, which cost the
// settings that give ten thousand files new bytes between rounds seconds
// of waiting on the disk per round for what no benchmark measures.

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace BENCH {

inline bool WriteText(const std::string& strPath, const std::string& strText)
{
  const int nFd = ::open(strPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (nFd < 0)
    return false;
  bool bWritten = true;
  for (size_t nDone = 0; bWritten && nDone < strText.size();)
  {
    const ssize_t nWrote = ::pwrite(nFd, strText.data() + nDone, strText.size() - nDone, static_cast<off_t>(nDone));
    bWritten = nWrote > 0;
    nDone += bWritten ? static_cast<size_t>(nWrote) : 0;
  }
  struct stat info;
  if (bWritten && ::fstat(nFd, &info) == 0 && info.st_size > static_cast<off_t>(strText.size()))
    bWritten = ::ftruncate(nFd, static_cast<off_t>(strText.size())) == 0;
  return ::close(nFd) == 0 && bWritten;
}

} // namespace BENCH
} // namespace KOLVEX
