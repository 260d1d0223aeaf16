#pragma once
// The rows of the folders one connection listed last, kept so that listing
// a folder again while nothing changed them hands the same rows out instead
// of reading the database anew: a refresh of an unchanged folder of 100,000
// files then costs its look at the disk, not a second read of 100,000 rows.
//
// What is kept: the listing's entries with their state bits (the modified
// bits as the last look at the disk found them), and the files to look at
// on disk again with what each is compared with. Rows stand only while the
// database's stamp read with every write counted (any connection, any
// process, a renewed stamp too) and the generation of the server's word on
// locks are both those the rows were read under; either moving drops every
// kept folder. Kept per connection, as the stamp is, and bounded by entries:
// the folders listed longest ago go first.

#include "VROFileEnum.h"
#include "VRWDatabaseStamp.h"
#include "VRWModifiedScan.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <vector>

namespace KOLVEX {
namespace VRW {

class CListingCache
{
public:
  // At most this many entries are kept across all folders.
  static const size_t MAX_ENTRIES = 250000;

  // Which listing of a folder: with its deleted items or not, with its
  // files looked at on disk or not.
  struct TKey
  {
    uint32_t nFolderID = 0;
    bool bWithDeleted = false;
    bool bLooked = false;
    bool operator==(const TKey& other) const
    {
      return nFolderID == other.nFolderID && bWithDeleted == other.bWithDeleted && bLooked == other.bLooked;
    }
  };

  // What the rows of one folder's listing give.
  struct TRows
  {
    std::shared_ptr<const VRO::CFileEnum::TLists> pLists;
    // The files to look at on disk, in the listing's order, each with its
    // index among the listed files; in place while a look runs.
    std::deque<CModifiedScan::TItem> aLooked;
    std::vector<int> aLookedIndex;
  };

  // The rows kept for the folder, when they still stand for the database
  // and the server's word as they are now; null otherwise.
  std::shared_ptr<TRows> Find(const TKey& key, const CDatabaseStamp& stamp, uint64_t nGeneration);
  // Keeps the rows, read under that stamp and generation; rows read under
  // an unknown stamp, or larger than the bound, are not kept.
  void Keep(const TKey& key, const CDatabaseStamp& stamp, uint64_t nGeneration, std::shared_ptr<TRows> pRows);

private:
  struct TSlot
  {
    TKey key;
    std::shared_ptr<TRows> pRows;
    size_t nEntries = 0;
  };

  static size_t CountEntries(const TRows& rows);
  // Drops every folder when the rows were kept under another state.
  void Check(const CDatabaseStamp& stamp, uint64_t nGeneration);
  void Clear();

  CDatabaseStamp m_stamp;
  uint64_t m_nGeneration = 0;
  // The newest first.
  std::list<TSlot> m_aSlots;
  size_t m_nEntries = 0;
};

} // namespace VRW
} // namespace KOLVEX
