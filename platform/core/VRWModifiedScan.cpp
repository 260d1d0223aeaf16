#include "VRWModifiedScan.h"

#include "VRWFileDigest.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

int OpenFolder(const std::string& strFolder)
{
  return strFolder.empty() ? -1 : open(strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

std::string Join(const std::string& strFolder, const std::string& strName)
{
  std::string strPath = strFolder;
  if (strPath.empty() || strPath.back() != '/')
    strPath += '/';
  return strPath += strName;
}

VRO::TDiskLook LookOf(const struct stat& info)
{
  VRO::TDiskLook look;
  look.bLooked = true;
  look.bRegular = S_ISREG(info.st_mode);
  look.nSize = static_cast<uint64_t>(info.st_size);
  look.nModified = static_cast<int64_t>(info.st_mtime);
  look.nChanged = static_cast<int64_t>(info.st_ctime);
  return look;
}

} // namespace

CModifiedScan::CModifiedScan(const std::string& strFolder, int nMaxThreads, size_t nBatch)
  : m_strFolder(strFolder),
    m_nFd(OpenFolder(strFolder)),
    m_nMaxThreads(nMaxThreads),
    m_nBatch(std::max<size_t>(1, nBatch))
{
}

CModifiedScan::~CModifiedScan()
{
  Stop();
  if (m_nFd >= 0)
    close(m_nFd);
}

bool CModifiedScan::Differs(int nFolderFd, const std::string& strName, const std::string& strFolder,
                            const TSnapshot& snapshot, CFileStamp* pVouching, VRO::TDiskLook* pLook)
{
  if (pVouching != nullptr)
    *pVouching = CFileStamp();
  struct stat info;
  const bool bLooked = fstatat(nFolderFd, strName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
  if (pLook != nullptr)
    *pLook = bLooked ? LookOf(info) : VRO::TDiskLook();
  if (!bLooked || !S_ISREG(info.st_mode))
    return false;
  if (snapshot.stamp.Matches(info))
    return false;
  VCM::CString strSHA1;
  uint64_t nSize = 0;
  CFileStamp vouching;
  if (!CFileDigest::Of(strFolder.empty() ? strName : Join(strFolder, strName), strSHA1, nSize, &vouching))
    return false;
  if (strSHA1 != snapshot.strSHA1)
    return true;
  if (pVouching != nullptr)
    *pVouching = vouching;
  return false;
}

void CModifiedScan::Add(std::string strName, TSnapshot snapshot)
{
  m_aOwned.push_back(TItem{std::move(strName), std::move(snapshot)});
  AddKept(m_aOwned.back());
}

void CModifiedScan::AddKept(const TItem& item)
{
  if (!m_pFilling)
  {
    m_pFilling = std::make_unique<TBatch>();
    m_pFilling->aFiles.reserve(m_nBatch);
  }
  m_pFilling->aFiles.push_back(&item);
  if (m_pFilling->aFiles.size() >= m_nBatch)
    Hand();
}

std::vector<char> CModifiedScan::Finish()
{
  if (m_pFilling && !m_pFilling->aFiles.empty())
    Hand();
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bClosed = true;
  }
  m_handed.notify_all();
  // The listing's own thread takes what is left instead of waiting idle.
  Work();
  for (std::thread& thread : m_aThreads)
    thread.join();
  m_aThreads.clear();
  if (m_failure)
    std::rethrow_exception(m_failure);
  std::vector<char> aDiffers;
  m_aVouching.clear();
  m_aLooks.clear();
  for (const std::unique_ptr<TBatch>& pBatch : m_aBatches)
  {
    aDiffers.insert(aDiffers.end(), pBatch->aDiffers.begin(), pBatch->aDiffers.end());
    m_aVouching.insert(m_aVouching.end(), pBatch->aVouching.begin(), pBatch->aVouching.end());
    m_aLooks.insert(m_aLooks.end(), pBatch->aLooks.begin(), pBatch->aLooks.end());
  }
  return aDiffers;
}

void CModifiedScan::Hand()
{
  const bool bWhole = m_pFilling->aFiles.size() >= m_nBatch;
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_aBatches.push_back(std::move(m_pFilling));
  }
  m_handed.notify_one();
  if (bWhole && m_aThreads.empty())
    StartThreads();
}

void CModifiedScan::StartThreads()
{
  const int nOtherCores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) - 1;
  const int nThreads = std::min(m_nMaxThreads, nOtherCores);
  try
  {
    for (int i = 0; i < nThreads; ++i)
      m_aThreads.emplace_back([this] { Work(); });
  }
  catch (const std::system_error&)
  {
    // Fewer threads, or none: the listing's thread looks at the rest.
  }
}

// Takes handed batches until none is left once the listing is done, or
// one of them failed.
void CModifiedScan::Work()
{
  for (;;)
  {
    TBatch* pBatch = nullptr;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_handed.wait(lock, [this] { return m_nNext < m_aBatches.size() || m_bClosed; });
      if (m_failure || m_nNext >= m_aBatches.size())
        return;
      pBatch = m_aBatches[m_nNext++].get();
    }
    try
    {
      Look(*pBatch);
    }
    catch (...)
    {
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_failure)
        m_failure = std::current_exception();
    }
  }
}

void CModifiedScan::Look(TBatch& batch) const
{
  batch.aDiffers.assign(batch.aFiles.size(), 0);
  batch.aVouching.assign(batch.aFiles.size(), CFileStamp());
  batch.aLooks.assign(batch.aFiles.size(), VRO::TDiskLook());
  for (size_t i = 0; i < batch.aFiles.size(); ++i)
  {
    const TItem& file = *batch.aFiles[i];
    CFileStamp* pVouching = &batch.aVouching[i];
    VRO::TDiskLook* pLook = &batch.aLooks[i];
    const bool bDiffers =
      m_nFd >= 0 ? Differs(m_nFd, file.strName, m_strFolder, file.snapshot, pVouching, pLook)
                 : Differs(AT_FDCWD, Join(m_strFolder, file.strName), std::string(), file.snapshot, pVouching, pLook);
    batch.aDiffers[i] = bDiffers ? 1 : 0;
  }
}

// A listing that ends early (its database failed) leaves the batches not
// yet taken untouched.
void CModifiedScan::Stop()
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bClosed = true;
    m_nNext = m_aBatches.size();
  }
  m_handed.notify_all();
  for (std::thread& thread : m_aThreads)
    thread.join();
  m_aThreads.clear();
}

} // namespace VRW
} // namespace KOLVEX
