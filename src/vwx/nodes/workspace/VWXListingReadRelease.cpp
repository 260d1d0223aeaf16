/*
 * Frees the entries of a database read and a directory read in slices spread over idle turns.
 * Start moves both into a shared object and either lets it go at once or gives it to CIdleSlices,
 * whose callback runs ReleaseSlice until CountEntries reaches zero.
 */
#include "VWXListingReadRelease.h"

#include "VWXIdleSlices.h"
#include "VWXSliceBudget.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

void CListingReadRelease::Start(VRW::TObjectInvokeRef<VRO::CFileEnum>& files, CLocalDirListing& listing,
                                size_t nSliceItems)
{
  // The callback below captures this pointer and so keeps the entries alive between slices; on the
  // early return it is the last owner. The private constructor rules out make_shared.
  std::shared_ptr<CListingReadRelease> pRelease(new CListingReadRelease(nSliceItems));
  pRelease->m_files.files = files;
  files = VRW::TObjectInvokeRef<VRO::CFileEnum>();
  // The new object's listing is empty, so the swap leaves the caller with an empty one.
  std::swap(pRelease->m_listing, listing);
  if (pRelease->CountEntries() <= nSliceItems)
    return;
  // Nothing else wants the entries: the release is never given up, and
  // without the application the handle, let go of here, frees them.
  CIdleSlices::Start([] { return true; }, [pRelease] { return pRelease->ReleaseSlice(); },
                     std::function<void()>());
}

// A missing database read counts as zero, so a directory read alone is released the same way.
size_t CListingReadRelease::CountEntries() const
{
  const VRO::CFileEnum* pFiles = m_files.files.GetObject();
  const size_t nFiles = pFiles == nullptr ? 0
                                          : static_cast<size_t>(pFiles->GetFolderCount()) +
                                              static_cast<size_t>(pFiles->GetDeletedFolderCount()) +
                                              static_cast<size_t>(pFiles->GetFileCount()) +
                                              static_cast<size_t>(pFiles->GetDeletedFileCount());
  return nFiles + m_listing.GetEntries().size();
}

// The directory's entries first, then the database's.
bool CListingReadRelease::ReleaseSlice()
{
  CSliceBudget budget(true, m_nSliceItems);
  VRO::CFileEnum* pFiles = m_files.files.GetObject();
  while (CountEntries() > 0 && !budget.IsSpent())
  {
    const size_t nChunk = budget.NextChunk();
    // A chunk may span both reads: with a chunk of 100 and 30 directory entries left, 30 go from
    // the directory and 70 from the database.
    const size_t nFromListing = std::min(nChunk, m_listing.GetEntries().size());
    m_listing.ReleaseLastEntries(nFromListing);
    if (pFiles != nullptr && nChunk > nFromListing)
      pFiles->ReleaseLastEntries(static_cast<int>(nChunk - nFromListing));
    budget.Spend(nChunk);
  }
  return CountEntries() > 0;
}

} // namespace VWX
} // namespace KOLVEX
