#pragma once
// Which files of one listed folder differ on disk from the snapshots they
// are compared with, each looked at by its name through the folder held
// open. The listing queues its files as it reads them from the database;
// once a folder has shown itself large (a whole batch queued), the batches
// go to a few threads that look at them while the listing reads on, so
// that the disk's answers cost the listing little more than the
// database's. The threads are a pool's the listing keeps, so that a
// refresh of many folders starts none per folder; a batch no thread has
// taken by the end is looked at on the listing's own thread, as are a small
// folder's files. Each look's status is kept for the caller, who then need
// not ask the disk again for the same files.

#include "VCMString.h"
#include "VCMWorkerPool.h"
#include "VRODiskLook.h"
#include "VRWFileStamp.h"
#include "VRWStampRenewal.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CModifiedScan
{
public:
  // What a file on disk is compared with: the file as the last get or the
  // last local revision left it, and the SHA-1 of its bytes then.
  struct TSnapshot
  {
    CFileStamp stamp;
    // The 40 hex digits as the row keeps them, in single bytes: a listing
    // keeps one for each file of the folders it listed.
    std::string strSHA1;
    // Where the stamp is kept, for its renewal.
    CStampRenewal::TRow row;
  };
  // A file to look at: its name in the folder and what it is compared with.
  struct TItem
  {
    std::string strName;
    TSnapshot snapshot;
  };

  // Files go to the threads this many at a time, from the first whole
  // batch on.
  static const size_t BATCH = 256;
  // Batches of files whose bytes are all read: hashing costs far more than
  // a look, so a folder of a few dozen files is worth the threads.
  static const size_t BYTES_BATCH = 24;
  // The threads a listing's pool is worth besides the listing's own, which
  // reads the database meanwhile and takes its share at the end.
  static const int MAX_THREADS = 3;

  // The folder's local path; files are looked at through it held open,
  // else by their whole paths. Whole batches go to the pool's threads;
  // without a pool every file is looked at on the calling thread. nBatch
  // is the files of one batch.
  explicit CModifiedScan(const std::string& strFolder, VCM::CWorkerPool* pPool = nullptr, size_t nBatch = BATCH);
  ~CModifiedScan();
  CModifiedScan(const CModifiedScan&) = delete;
  CModifiedScan& operator=(const CModifiedScan&) = delete;

  // Queues the file of that name in the folder.
  void Add(std::string strName, TSnapshot snapshot);
  // Queues a file the caller keeps, unchanged and in place, until Finish:
  // the rows a listing keeps are looked at again without a copy.
  void AddKept(const TItem& item);
  // Once every file is queued: element n tells whether the n-th one
  // differs. An exception met on a thread is thrown here.
  std::vector<char> Finish();
  // After Finish: element n is the stamp that vouches for the n-th file
  // again, where its bytes were compared and found the snapshot's
  // (CFileDigest), else empty.
  const std::vector<CFileStamp>& Vouching() const { return m_aVouching; }
  // After Finish: element n is what the status of the n-th file told, the
  // entry not followed (not looked when it could not be had).
  const std::vector<VRO::TDiskLook>& Looks() const { return m_aLooks; }

  // Whether the entry of that name in the folder open as nFolderFd, whose
  // path is strFolder, differs: a regular file whose size or time is not
  // the snapshot's stamp and whose bytes then hash otherwise. With AT_FDCWD,
  // strName is the whole path and strFolder empty.
  // pVouching, when given, receives the stamp that vouches for a file whose
  // bytes were compared and found the snapshot's, else an empty one; pLook
  // what the entry's status told.
  static bool Differs(int nFolderFd, const std::string& strName, const std::string& strFolder,
                      const TSnapshot& snapshot, CFileStamp* pVouching = nullptr, VRO::TDiskLook* pLook = nullptr);

private:
  struct TBatch
  {
    std::vector<const TItem*> aFiles;
    std::vector<char> aDiffers;
    std::vector<CFileStamp> aVouching;
    std::vector<VRO::TDiskLook> aLooks;
  };

  void Hand();
  // Waits for every batch handed to the pool, each looked at here when no
  // thread took it; the first failure is thrown once all are done.
  void FinishJobs();
  void Look(TBatch& batch) const;

  const std::string m_strFolder;
  const int m_nFd;
  VCM::CWorkerPool* const m_pPool;
  const size_t m_nBatch;
  std::unique_ptr<TBatch> m_pFilling;
  // The files queued by Add, in place while the threads look at them.
  std::deque<TItem> m_aOwned;
  // The batches in their order; the pool's threads each fill one batch's
  // answers, which nothing else touches until its job is done.
  std::vector<std::unique_ptr<TBatch>> m_aBatches;
  std::vector<VCM::CWorkerPool::CJobPtr> m_aJobs;
  std::vector<CFileStamp> m_aVouching;
  std::vector<VRO::TDiskLook> m_aLooks;
};

} // namespace VRW
} // namespace KOLVEX
