#pragma once
// Reads a folder's local directory on a thread of a pool while the
// folder's listing reads the workspace database, so that the two wait on
// the disk and the database at once instead of one after the other. A read
// that no thread has taken by the time the listing wants it, or one
// without a pool, is done on the caller's thread.

#include "VCMString.h"
#include "VCMWorkerPool.h"
#include "VWXLocalDirListing.h"

namespace KOLVEX {
namespace VWX {

class CLocalDirReader
{
public:
  CLocalDirReader(VCM::CWorkerPool* pPool, const VCM::CString& strDirectory,
                  CLocalDirListing::ELooks nLooks = CLocalDirListing::LOOK_AT_FILES);
  // Waits for a read under way; one not yet taken is dropped.
  ~CLocalDirReader();
  CLocalDirReader(const CLocalDirReader&) = delete;
  CLocalDirReader& operator=(const CLocalDirReader&) = delete;

  // Waits for the read and moves it into listing; false, with no entries,
  // when the directory could not be opened. Once only.
  bool Take(CLocalDirListing& listing);

private:
  void Read();

  const VCM::CString m_strDirectory;
  const CLocalDirListing::ELooks m_nLooks;
  CLocalDirListing m_listing;
  VCM::CWorkerPool::CJobPtr m_pJob;
  bool m_bRead = false;
};

} // namespace VWX
} // namespace KOLVEX
