#include "VRWRevisionFetch.h"

#include "VCMSHA1Digest.h"
#include "VDBTransaction.h"
#include "VROPieceQueue.h"
#include "VROWorkspaceCalls.h"
#include "VRWWSDatabase.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

namespace {

// A batch ends after this many files or bytes, whichever comes first: few
// commits, and a lost batch is cheap to fetch again.
const size_t BATCH_FILES = 1000;
const uint64_t BATCH_BYTES = 64u << 20;

bool WriteAll(int nFd, const uint8_t* pData, size_t nSize)
{
  while (nSize > 0)
  {
    const ssize_t nWritten = write(nFd, pData, nSize);
    if (nWritten < 0 && errno == EINTR)
      continue;
    if (nWritten <= 0)
      return false;
    pData += nWritten;
    nSize -= static_cast<size_t>(nWritten);
  }
  return true;
}

std::string ParentOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

} // namespace

// A temporary file beside the target, made exclusively, that becomes the
// target read-only or goes.
class CRevisionFetch::CTempFile
{
public:
  explicit CTempFile(const std::string& strTarget) : m_strTarget(strTarget)
  {
    std::string strTemplate = ParentOf(strTarget) + "/.kolvex-get-XXXXXX";
    m_nFd = mkstemp(&strTemplate[0]);
    if (m_nFd >= 0)
      m_strPath = strTemplate;
  }
  ~CTempFile()
  {
    if (m_nFd >= 0)
      close(m_nFd);
    if (!m_strPath.empty())
      unlink(m_strPath.c_str());
  }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;

  bool IsOpen() const { return m_nFd >= 0; }
  bool Write(const uint8_t* pData, size_t nSize) { return WriteAll(m_nFd, pData, nSize); }
  // No write bits: files not checked out are read-only.
  bool Place()
  {
    if (fchmod(m_nFd, 0444) != 0 || close(m_nFd) != 0)
      return false;
    m_nFd = -1;
    if (rename(m_strPath.c_str(), m_strTarget.c_str()) != 0)
      return false;
    m_strPath.clear();
    return true;
  }

private:
  std::string m_strTarget;
  std::string m_strPath;
  int m_nFd = -1;
};

// The target being received: its file, its digest so far, the position of
// its next piece in the store and whether it is still good.
struct CRevisionFetch::TCurrent
{
  size_t nTarget = 0;
  VCM::CString strKey;
  std::unique_ptr<CTempFile> pFile;
  VCM::CSHA1Digest digest;
  uint32_t nPosition = 0;
  bool bGood = true;
};

CRevisionFetch::CRevisionFetch(CWSDatabase& db, VRO::CReposView& view) : m_db(db), m_view(view) {}

CRevisionFetch::~CRevisionFetch()
{
  // A revision cut short by an exception leaves no half-written bytes.
  if (m_pCurrent != nullptr)
    m_db.GetContentStore().Abandon();
}

VCM::CString CRevisionFetch::HexOf(const WIRE::TRaw20& digest)
{
  VCM::CSHA1Digest::TDigest copy;
  std::copy(digest.begin(), digest.end(), copy.begin());
  return VCM::CSHA1Digest::ToHex(copy);
}

bool CRevisionFetch::WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget)
{
  CTempFile file(strTarget);
  if (!file.IsOpen())
    return false;
  if (!db.GetContentStore().Read(strSHA1, [&](const uint8_t* pData, size_t nSize) {
        return file.Write(pData, nSize);
      }))
    return false;
  return file.Place();
}

void CRevisionFetch::Begin(size_t nTarget)
{
  if (m_pCurrent != nullptr && m_pCurrent->nTarget == nTarget)
    return;
  const TTarget& target = (*m_pTargets)[nTarget];
  m_pCurrent = std::make_unique<TCurrent>();
  m_pCurrent->nTarget = nTarget;
  m_pCurrent->strKey = HexOf(target.sha1);
  if (!target.strPath.empty())
  {
    m_pCurrent->pFile = std::make_unique<CTempFile>(target.strPath);
    m_pCurrent->bGood = m_pCurrent->pFile->IsOpen();
  }
  if (m_pBatch == nullptr)
    m_pBatch = std::make_unique<VDB::CTransaction>(&m_db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  // The pieces of a revision whose digest turns out wrong must go again.
  m_db.Execute("SAVEPOINT revision", nullptr);
}

bool CRevisionFetch::Piece(const uint8_t* pData, size_t nSize)
{
  TCurrent& current = *m_pCurrent;
  if (!current.bGood)
    return false;
  current.digest.Update(pData, nSize);
  m_db.GetContentStore().AddPiece(current.strKey, current.nPosition++, pData, nSize);
  current.bGood = current.pFile == nullptr || current.pFile->Write(pData, nSize);
  return current.bGood;
}

bool CRevisionFetch::End(uint8_t nStatus)
{
  TCurrent& current = *m_pCurrent;
  const TTarget& target = (*m_pTargets)[current.nTarget];
  bool bPlaced = current.bGood && nStatus == VRO::CWorkspaceCalls::STATUS_OK &&
                 VCM::CSHA1Digest::ToHex(current.digest.Final()) == current.strKey;
  if (bPlaced)
  {
    CWSDatabase::CheckAddFault(m_db.GetFileRevTable());
    m_db.GetContentStore().Finish(current.strKey, target.nSize);
    bPlaced = current.pFile == nullptr || current.pFile->Place();
  }
  if (!bPlaced)
  {
    m_db.GetContentStore().Abandon();
    m_db.Execute("ROLLBACK TO revision", nullptr);
  }
  m_db.Execute("RELEASE revision", nullptr);
  m_pCurrent.reset();
  return bPlaced;
}

void CRevisionFetch::CommitBatchWhenFull(uint32_t nSize)
{
  ++m_nBatchFiles;
  m_nBatchBytes += nSize;
  if (m_nBatchFiles < BATCH_FILES && m_nBatchBytes < BATCH_BYTES)
    return;
  m_pBatch->Commit();
  m_pBatch.reset();
  m_nBatchFiles = 0;
  m_nBatchBytes = 0;
}

size_t CRevisionFetch::Run(const std::vector<TTarget>& aTargets, const TPlaced& fnPlaced)
{
  m_pTargets = &aTargets;
  std::vector<VRO::CPieceQueue::TDownload> aDownloads(aTargets.size());
  for (size_t n = 0; n < aTargets.size(); ++n)
  {
    aDownloads[n].sha1 = aTargets[n].sha1;
    aDownloads[n].nSize = aTargets[n].nSize;
    aDownloads[n].nPieceSize = aTargets[n].nPieceSize;
  }
  size_t nFailed = 0;
  VRO::CPieceQueue(m_view).Run(
    aDownloads,
    [&](size_t nTarget, const uint8_t* pData, size_t nSize) {
      Begin(nTarget);
      return Piece(pData, nSize);
    },
    [&](size_t nTarget, uint8_t nStatus) {
      Begin(nTarget);
      if (!End(nStatus))
      {
        ++nFailed;
        return;
      }
      fnPlaced(nTarget);
      CommitBatchWhenFull(aTargets[nTarget].nSize);
    });
  if (m_pBatch != nullptr)
    m_pBatch->Commit();
  m_pBatch.reset();
  return nFailed;
}

} // namespace VRW
} // namespace KOLVEX
