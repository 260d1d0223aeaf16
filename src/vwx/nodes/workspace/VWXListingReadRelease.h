#pragma once
// What a worker read of a large folder holds once its nodes are made: the
// database's entries and the directory's, a few hundred thousand strings
// for a folder of 100,000 files. Freeing them takes the GUI thread longer
// than one turn of the event loop may last, so they go a slice in each
// idle turn; a small read, or one without the application, goes at once.

#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXFileEnumRecords.h"
#include "VWXLocalDirListing.h"

#include <cstddef>

namespace KOLVEX {
namespace VWX {

class CListingReadRelease
{
public:
  // Takes both reads out of the caller's hands; each slice lets go of at
  // most nSliceItems entries.
  static void Start(VRW::TObjectInvokeRef<VRO::CFileEnum>& files, CLocalDirListing& listing, size_t nSliceItems);

  // One slice; true while entries are left.
  bool ReleaseSlice();

private:
  explicit CListingReadRelease(size_t nSliceItems) : m_nSliceItems(nSliceItems) {}

  size_t CountEntries() const;

  const size_t m_nSliceItems;
  TFileEnumRelease m_files;
  CLocalDirListing m_listing;
};

} // namespace VWX
} // namespace KOLVEX
