#pragma once
// Reads a folder's local directory on a thread of its own while the
// folder's listing reads the workspace database, so that the two wait on
// the disk and the database at once instead of one after the other. When
// no thread can be had, the directory is read at once on the caller's.

#include "VCMString.h"
#include "VWXLocalDirListing.h"

#include <future>

namespace KOLVEX {
namespace VWX {

class CLocalDirReader
{
public:
  explicit CLocalDirReader(const VCM::CString& strDirectory,
                           CLocalDirListing::ELooks nLooks = CLocalDirListing::LOOK_AT_FILES);
  // Waits for a read still running.
  ~CLocalDirReader();
  CLocalDirReader(const CLocalDirReader&) = delete;
  CLocalDirReader& operator=(const CLocalDirReader&) = delete;

  // Waits for the read and moves it into listing; false, with no entries,
  // when the directory could not be opened. Once only.
  bool Take(CLocalDirListing& listing);

private:
  CLocalDirListing m_listing;
  std::future<bool> m_reading;
  bool m_bRead = false;
};

} // namespace VWX
} // namespace KOLVEX
