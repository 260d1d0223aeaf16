/*
 * Hashes files in 64 KiB pieces and can tell by a stamp whether the bytes read still stand for the
 * file. Both Matches go through Of, as does the short Of, so each read is noted in one place. The
 * watch list is shared by all threads under a mutex, while the flag before it spares ordinary
 * reads the lock.
 */
#include "VRWFileDigest.h"

#include "VCMSHA1Digest.h"

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace KOLVEX {
namespace VRW {

namespace {

std::atomic<bool> s_bWatching{false};
std::mutex s_readsMutex;
std::vector<std::string> s_aReads;

void NoteRead(const std::string& strLocal)
{
  if (!s_bWatching.load(std::memory_order_relaxed))
    return;
  std::lock_guard<std::mutex> lock(s_readsMutex);
  s_aReads.push_back(strLocal);
}

} // namespace

void CFileDigest::WatchReads(bool bWatch)
{
  std::lock_guard<std::mutex> lock(s_readsMutex);
  s_aReads.clear();
  s_bWatching = bWatch;
}

std::vector<std::string> CFileDigest::TakeReads()
{
  std::lock_guard<std::mutex> lock(s_readsMutex);
  std::vector<std::string> aReads;
  // Swapping empties the shared list but leaves watching on.
  aReads.swap(s_aReads);
  return aReads;
}

bool CFileDigest::Of(const std::string& strLocal, VCM::CString& strSHA1, uint64_t& nSize)
{
  return Of(strLocal, strSHA1, nSize, nullptr);
}

bool CFileDigest::Of(const std::string& strLocal, VCM::CString& strSHA1, uint64_t& nSize, CFileStamp* pVouching)
{
  // The moment comes before the first look, the second look after the last
  // read: a write in between moves the change time past the first.
  const timespec recorded = CFileStamp::Now();
  const int nFd = open(strLocal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (nFd < 0)
    return false;
  NoteRead(strLocal);
  struct stat before;
  if (pVouching != nullptr && fstat(nFd, &before) != 0)
  {
    close(nFd);
    return false;
  }
  VCM::CSHA1Digest digest;
  // One buffer per thread: clearing 64 KiB for every file costs about as
  // much as hashing a small one.
  thread_local std::vector<uint8_t> t_aBuffer(1 << 16);
  std::vector<uint8_t>& aBuffer = t_aBuffer;
  ssize_t nRead = 0;
  nSize = 0;
  // read gives 0 at the end and -1 on failure. An empty file skips the loop and gets size 0 and
  // the digest of no bytes.
  while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
  {
    digest.Update(aBuffer.data(), static_cast<size_t>(nRead));
    nSize += static_cast<uint64_t>(nRead);
  }
  struct stat after;
  if (pVouching != nullptr && nRead == 0)
    *pVouching = fstat(nFd, &after) == 0 ? CFileStamp::Vouching(before, recorded, after) : CFileStamp();
  close(nFd);
  if (nRead < 0)
    return false;
  // The digest is set only on success, whereas nSize may already hold a partial count after a
  // failed read.
  strSHA1 = VCM::CSHA1Digest::ToHex(digest.Final());
  return true;
}

bool CFileDigest::Matches(const std::string& strLocal, const VCM::CString& strSHA1)
{
  VCM::CString strActual;
  uint64_t nSize = 0;
  return Of(strLocal, strActual, nSize) && strActual == strSHA1;
}

bool CFileDigest::Matches(const std::string& strLocal, const VCM::CString& strSHA1, CFileStamp& vouching)
{
  VCM::CString strActual;
  uint64_t nSize = 0;
  vouching = CFileStamp();
  if (Of(strLocal, strActual, nSize, &vouching) && strActual == strSHA1)
    return true;
  // Of may have filled the stamp for bytes with another digest, so it is emptied again.
  vouching = CFileStamp();
  return false;
}

} // namespace VRW
} // namespace KOLVEX
