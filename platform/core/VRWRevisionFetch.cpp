#include "VRWRevisionFetch.h"

#include "VCMSHA1Digest.h"
#include "VDBStatement.h"
#include "VDBTransaction.h"
#include "VROPieceQueue.h"
#include "VROWorkspaceCalls.h"
#include "VRWFileModes.h"
#include "VRWWSDatabase.h"
#include "VRWWriteBehind.h"

#include <algorithm>
#include <atomic>
#include <vector>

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

std::string ParentOf(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash);
}

} // namespace

// The file a revision is written to until its digest matched: a file of
// no name in the target's folder where the file system makes those, linked
// in under the target's name once complete, so that a crash leaves nothing
// behind; else a temporary file beside the target, made exclusively and
// renamed. Either way it becomes the target read-only, or goes.
class CRevisionFetch::CTempFile
{
public:
  static std::atomic<TTempWay> s_eWay;

  // The file takes the mode given once complete.
  CTempFile(const std::string& strTarget, mode_t nMode, CWriteBehind* pBehind = nullptr)
    : m_strTarget(strTarget), m_pBehind(pBehind), m_nMode(nMode)
  {
    const std::string strFolder = ParentOf(strTarget);
    if (s_eWay != CRevisionFetch::wayNamed)
      m_nFd = open(strFolder.empty() ? "/" : strFolder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (m_nFd < 0)
      m_nFd = MakeNamed(m_strPath);
  }
  ~CTempFile()
  {
    // No queued write may meet the descriptor closed.
    if (m_pBehind != nullptr && m_nFd >= 0)
      m_pBehind->Wait(m_nFd);
    if (m_nFd >= 0)
      close(m_nFd);
    if (!m_strPath.empty())
      unlink(m_strPath.c_str());
  }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;

  bool IsOpen() const { return m_nFd >= 0; }
  bool IsBehind() const { return m_pBehind != nullptr; }
  bool Write(const uint8_t* pData, size_t nSize)
  {
    if (m_pBehind == nullptr)
      return CWriteBehind::WriteAll(m_nFd, pData, nSize);
    m_pBehind->Write(m_nFd, pData, nSize);
    return true;
  }
  // Through the write behind, which feeds the digest on its way.
  void WriteBehind(const uint8_t* pData, size_t nSize, const CWriteBehind::TKeep& pKeep, VCM::CSHA1Digest& digest)
  {
    m_pBehind->Write(m_nFd, pData, nSize, pKeep, &digest);
  }
  bool Place()
  {
    if (!PlaceFile())
      return false;
    StampPlaced();
    return true;
  }
  // The file's modification time once placed.
  time_t GetTime() const { return m_nTime; }
  // The file as placed, empty when its name no longer leads to it.
  const CFileStamp& GetStamp() const { return m_stamp; }

private:
  // No write bits: files not checked out are read-only, readable as the
  // umask lets. The file's time is read from the open file: its last write
  // set it, and neither the link nor the rename changes it.
  bool PlaceFile()
  {
    struct stat info;
    if ((m_pBehind != nullptr && !m_pBehind->Wait(m_nFd)) || fchmod(m_nFd, m_nMode) != 0 || fstat(m_nFd, &info) != 0)
      return false;
    m_nTime = info.st_mtime;
    m_written = info;
    if (m_strPath.empty())
      return PlaceUnnamed();
    const int nFd = m_nFd;
    m_nFd = -1;
    if (close(nFd) != 0 || rename(m_strPath.c_str(), m_strTarget.c_str()) != 0)
      return false;
    m_strPath.clear();
    return true;
  }
  // The stamp is read through the name once placed, as a link and a
  // rename change the file's change time; only while the name leads to
  // the file written, unchanged since.
  void StampPlaced()
  {
    const timespec recorded = CFileStamp::Now();
    struct stat info;
    if (lstat(m_strTarget.c_str(), &info) == 0 && info.st_ino == m_written.st_ino &&
        info.st_dev == m_written.st_dev && info.st_size == m_written.st_size &&
        info.st_mtim.tv_sec == m_written.st_mtim.tv_sec && info.st_mtim.tv_nsec == m_written.st_mtim.tv_nsec)
      m_stamp = CFileStamp::Of(info, recorded);
  }
  int MakeNamed(std::string& strPath) const
  {
    std::string strTemplate = ParentOf(m_strTarget) + "/.kolvex-get-XXXXXX";
    const int nFd = mkstemp(&strTemplate[0]);
    if (nFd >= 0)
      strPath = strTemplate;
    return nFd;
  }
  bool Link(const std::string& strName) const
  {
    if (s_eWay == CRevisionFetch::wayNoLinks)
    {
      errno = EPERM;
      return false;
    }
    if (linkat(m_nFd, "", AT_FDCWD, strName.c_str(), AT_EMPTY_PATH) == 0)
      return true;
    if (errno == EEXIST)
      return false;
    // Kernels that keep that to the privileged link the open file by its
    // name under /proc.
    const std::string strOpen = "/proc/self/fd/" + std::to_string(m_nFd);
    return linkat(AT_FDCWD, strOpen.c_str(), AT_FDCWD, strName.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  bool PlaceUnnamed()
  {
    if (Link(m_strTarget))
      return Close(true);
    if (errno != EEXIST)
      return PlaceCopy();
    // Something holds the name already: the file takes it over by a rename
    // from a free name beside it, as a named temporary file would.
    for (int nTry = 0; nTry < 16; ++nTry)
    {
      std::string strAside;
      const int nFd = MakeNamed(strAside);
      if (nFd < 0)
        return false;
      close(nFd);
      unlink(strAside.c_str());
      if (Link(strAside))
      {
        m_strPath = strAside;
        if (!Close(false) || rename(m_strPath.c_str(), m_strTarget.c_str()) != 0)
          return false;
        m_strPath.clear();
        return true;
      }
      if (errno != EEXIST)
        return PlaceCopy();
    }
    return false;
  }
  // Where an unnamed file cannot be linked in, its bytes go to a named one.
  bool PlaceCopy()
  {
    std::string strNamed;
    const int nFd = MakeNamed(strNamed);
    if (nFd < 0)
      return false;
    m_strPath = strNamed;
    std::vector<uint8_t> aBuffer(1 << 16);
    bool bOk = true;
    ssize_t nRead = 0;
    for (off_t nAt = 0; bOk && (nRead = pread(m_nFd, aBuffer.data(), aBuffer.size(), nAt)) > 0; nAt += nRead)
      bOk = CWriteBehind::WriteAll(nFd, aBuffer.data(), static_cast<size_t>(nRead));
    struct stat info;
    bOk = bOk && nRead == 0 && fchmod(nFd, m_nMode) == 0 && fstat(nFd, &info) == 0;
    if (bOk)
    {
      m_nTime = info.st_mtime;
      m_written = info;
    }
    bOk = close(nFd) == 0 && bOk;
    if (!bOk || !Close(false) || rename(m_strPath.c_str(), m_strTarget.c_str()) != 0)
      return false;
    m_strPath.clear();
    return true;
  }
  // A close that fails takes back the name just linked.
  bool Close(bool bLinkedAsTarget)
  {
    const int nFd = m_nFd;
    m_nFd = -1;
    if (close(nFd) == 0)
      return true;
    if (bLinkedAsTarget)
      unlink(m_strTarget.c_str());
    return false;
  }

  std::string m_strTarget;
  CWriteBehind* m_pBehind;
  const mode_t m_nMode;
  // The temporary name, when the file has one.
  std::string m_strPath;
  int m_nFd = -1;
  time_t m_nTime = 0;
  struct stat m_written{};
  CFileStamp m_stamp;
};

std::atomic<CRevisionFetch::TTempWay> CRevisionFetch::CTempFile::s_eWay(CRevisionFetch::wayUnnamed);

void CRevisionFetch::SetTempWay(TTempWay eWay)
{
  CTempFile::s_eWay = eWay;
}

// The target being received: its file, its digest so far, the position of
// its next piece in the store and whether it is still good. The digest of
// a target of many pieces is fed by the write behind, which must be waited
// for before it is read or goes.
struct CRevisionFetch::TCurrent
{
  size_t nTarget = 0;
  VCM::CString strKey;
  VCM::CSHA1Digest digest;
  std::unique_ptr<CTempFile> pFile;
  uint32_t nPosition = 0;
  bool bGood = true;
  bool bBehind = false;
};

CRevisionFetch::CRevisionFetch(CWSDatabase& db, VRO::CReposView& view)
  : m_db(db), m_view(view), m_nFileMode(CFileModes::ReadOnlyFile())
{
}

CRevisionFetch::~CRevisionFetch()
{
  // A revision cut short by an exception leaves no half-written bytes.
  if (m_pCurrent != nullptr)
    m_db.GetContentStore().Abandon();
  ResetCurrent();
  m_db.GetContentStore().SetWriteBehind(nullptr);
}

void CRevisionFetch::ResetCurrent()
{
  // No queued block may meet its digest gone.
  if (m_pCurrent != nullptr && m_pCurrent->bBehind)
    m_pBehind->Wait(-1);
  m_pCurrent.reset();
}

VCM::CString CRevisionFetch::HexOf(const WIRE::TRaw20& digest)
{
  VCM::CSHA1Digest::TDigest copy;
  std::copy(digest.begin(), digest.end(), copy.begin());
  return VCM::CSHA1Digest::ToHex(copy);
}

bool CRevisionFetch::WriteStored(CWSDatabase& db, const VCM::CString& strSHA1, const std::string& strTarget,
                                 CFileStamp* pStamp, time_t* pTime)
{
  CTempFile file(strTarget, CFileModes::ReadOnlyFile());
  if (!file.IsOpen())
    return false;
  if (!db.GetContentStore().Read(strSHA1, [&](const uint8_t* pData, size_t nSize) {
        return file.Write(pData, nSize);
      }))
    return false;
  if (!file.Place())
    return false;
  if (pTime != nullptr)
    *pTime = file.GetTime();
  if (pStamp != nullptr)
    *pStamp = file.GetStamp();
  return true;
}

void CRevisionFetch::Begin(size_t nTarget)
{
  if (m_pCurrent != nullptr && m_pCurrent->nTarget == nTarget)
    return;
  const TTarget& target = (*m_pTargets)[nTarget];
  ResetCurrent();
  m_pCurrent = std::make_unique<TCurrent>();
  m_pCurrent->nTarget = nTarget;
  m_pCurrent->strKey = HexOf(target.sha1);
  // Bytes of more than one piece are checked and written behind; one piece
  // is not worth handing over.
  m_pCurrent->bBehind = target.nSize > VRO::CPieceQueue::MAX_PIECE && m_pBehind != nullptr;
  if (!target.strPath.empty())
  {
    m_pCurrent->pFile = std::make_unique<CTempFile>(target.strPath, m_nFileMode, m_pCurrent->bBehind ? m_pBehind.get() : nullptr);
    m_pCurrent->bGood = m_pCurrent->pFile->IsOpen();
  }
  if (m_pBatch == nullptr)
    m_pBatch = std::make_unique<VDB::CTransaction>(&m_db, int(VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS));
}

bool CRevisionFetch::Piece(const uint8_t* pData, size_t nSize, const VRO::CPieceQueue::TKeep& pKeep)
{
  TCurrent& current = *m_pCurrent;
  if (!current.bGood)
    return false;
  m_db.GetContentStore().AddPiece(current.strKey, current.nPosition++, pData, nSize, pKeep);
  if (current.bBehind)
  {
    // The received message itself waits for the thread: no copy.
    if (current.pFile != nullptr)
      current.pFile->WriteBehind(pData, nSize, pKeep, current.digest);
    else
      m_pBehind->Write(-1, pData, nSize, pKeep, &current.digest);
    return true;
  }
  current.digest.Update(pData, nSize);
  current.bGood = current.pFile == nullptr || current.pFile->Write(pData, nSize);
  return current.bGood;
}

// The store's rows of a revision are written only once its bytes matched
// their digest and took their place: nothing of a revision that fails
// reaches the database, so none needs taking back.
bool CRevisionFetch::End(uint8_t nStatus, time_t& nTime, CFileStamp& stamp)
{
  TCurrent& current = *m_pCurrent;
  const TTarget& target = (*m_pTargets)[current.nTarget];
  if (current.bBehind)
    m_pBehind->Wait(-1);
  const VCM::CSHA1Digest::TDigest digest = current.digest.Final();
  bool bPlaced = current.bGood && nStatus == VRO::CWorkspaceCalls::STATUS_OK &&
                 std::equal(digest.begin(), digest.end(), target.sha1.begin());
  if (bPlaced)
  {
    CWSDatabase::CheckAddFault(m_db.GetFileRevTable());
    bPlaced = current.pFile == nullptr || current.pFile->Place();
    nTime = current.pFile != nullptr ? current.pFile->GetTime() : 0;
    if (current.pFile != nullptr)
      stamp = current.pFile->GetStamp();
  }
  if (bPlaced)
    m_db.GetContentStore().Finish(current.strKey, target.nSize);
  else
    m_db.GetContentStore().Abandon();
  ResetCurrent();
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
  const bool bLarge = std::any_of(aTargets.begin(), aTargets.end(),
                                  [](const TTarget& target) { return target.nSize > VRO::CPieceQueue::MAX_PIECE; });
  // The workspace files and their digests on one thread, the store's
  // copies on another: the two writes of a large revision overlap.
  if (bLarge && m_pBehind == nullptr)
  {
    m_pBehind = std::make_unique<CWriteBehind>();
    m_pStoreBehind = std::make_unique<CWriteBehind>();
  }
  m_db.GetContentStore().SetWriteBehind(m_pStoreBehind.get());
  VRO::CPieceQueue(m_view).Run(
    aDownloads,
    [&](size_t nTarget, const uint8_t* pData, size_t nSize, const VRO::CPieceQueue::TKeep& pKeep) {
      Begin(nTarget);
      return Piece(pData, nSize, pKeep);
    },
    [&](size_t nTarget, uint8_t nStatus) {
      Begin(nTarget);
      time_t nTime = 0;
      CFileStamp stamp;
      if (!End(nStatus, nTime, stamp))
      {
        ++nFailed;
        return;
      }
      fnPlaced(nTarget, nTime, stamp);
      CommitBatchWhenFull(aTargets[nTarget].nSize);
    });
  m_db.GetContentStore().SetWriteBehind(nullptr);
  if (m_pBatch != nullptr)
    m_pBatch->Commit();
  m_pBatch.reset();
  return nFailed;
}

} // namespace VRW
} // namespace KOLVEX
