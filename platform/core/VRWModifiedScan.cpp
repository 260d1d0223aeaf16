#include "VRWModifiedScan.h"

#include "VRWFileDigest.h"

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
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

CModifiedScan::CModifiedScan(const std::string& strFolder, VCM::CWorkerPool* pPool, size_t nBatch)
  : m_strFolder(strFolder), m_nFd(OpenFolder(strFolder)), m_pPool(pPool), m_nBatch(std::max<size_t>(1, nBatch))
{
}

// A listing that ends early (its database failed) leaves the batches no
// thread took untouched.
CModifiedScan::~CModifiedScan()
{
  for (const VCM::CWorkerPool::CJobPtr& pJob : m_aJobs)
    pJob->Drop();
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
  if (strSHA1.ToUTF8String() != snapshot.strSHA1)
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
  // The last batch, whole or not, is looked at here while the threads
  // finish theirs.
  if (m_pFilling && !m_pFilling->aFiles.empty())
  {
    Look(*m_pFilling);
    m_aBatches.push_back(std::move(m_pFilling));
  }
  FinishJobs();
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

// A whole batch goes to the pool; without one it is looked at at once.
void CModifiedScan::Hand()
{
  TBatch* pBatch = m_pFilling.get();
  m_aBatches.push_back(std::move(m_pFilling));
  if (m_pPool == nullptr)
    Look(*pBatch);
  else
    m_aJobs.push_back(m_pPool->Start([this, pBatch] { Look(*pBatch); }));
}

// The pool's threads take batches in the order they were handed, so the
// last ones are the likeliest to be waiting still: taken back first, they
// keep this thread looking instead of waiting on a thread under way.
void CModifiedScan::FinishJobs()
{
  std::exception_ptr failure;
  for (auto it = m_aJobs.rbegin(); it != m_aJobs.rend(); ++it)
  {
    try
    {
      (*it)->Finish();
    }
    catch (...)
    {
      failure = std::current_exception();
    }
  }
  m_aJobs.clear();
  if (failure)
    std::rethrow_exception(failure);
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

} // namespace VRW
} // namespace KOLVEX
