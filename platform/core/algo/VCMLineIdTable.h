#pragma once
// Gives every class of equal lines one small integer, so the matcher compares
// integers instead of texts. One table may serve several files (the merge
// engine interns base, file 1 and file 2 into the same table) so that equal
// lines of any of them share their id.
//
// The table keeps pointers to the interned texts, not copies: the texts must
// stay in place while the table is used.

#include "VCMLargePages.h"

#include <cstddef>
#include <cstdint>

namespace KOLVEX {
namespace VCM {

class CLineIdTable
{
public:
  // Equality of two texts under the caller's matching settings.
  typedef bool (*TEqual)(const char* pText1, size_t nLength1, const char* pText2, size_t nLength2);

  explicit CLineIdTable(size_t nExpectedLines = 0);

  // Lines are the same class when their hashes and their texts are equal;
  // the hash only narrows the search, so any hash is correct. Texts compare
  // with pfnEqual, or exactly when it is null; every text of one table must
  // be interned under the same equality.
  int32_t Intern(uint64_t nHash, const char* pText, size_t nLength, TEqual pfnEqual = nullptr);

  // Loads the slot a hash starts probing at, ahead of its Intern: interning
  // a large file is bound by memory latency, not by work.
  void Prefetch(uint64_t nHash) const { __builtin_prefetch(&m_aSlots[Spread(nHash) & m_nMask]); }
  // The second step, once the slot has arrived: the class and its text.
  void PrefetchClass(uint64_t nHash) const
  {
    int32_t nId = m_aSlots[Spread(nHash) & m_nMask];
    if (nId >= 0)
    {
      const TClass& cls = m_aClasses[static_cast<size_t>(nId)];
      __builtin_prefetch(&cls);
      __builtin_prefetch(cls.pText);
    }
  }

  // Number of distinct classes: ids run from 0 to GetCount() - 1.
  int32_t GetCount() const { return static_cast<int32_t>(m_aClasses.size()); }

private:
  struct TClass
  {
    uint64_t nHash;
    const char* pText;
    size_t nLength;
  };

  // Spreads the hash over the slot index; a test hash that gives every line
  // the same value still works, it only makes every lookup probe further.
  static size_t Spread(uint64_t nHash)
  {
    nHash ^= nHash >> 31;
    nHash *= 0x7fb5d329728ea185ULL;
    nHash ^= nHash >> 27;
    return static_cast<size_t>(nHash);
  }

  void Rehash(size_t nSlots);
  size_t FindSlot(uint64_t nHash, const char* pText, size_t nLength, TEqual pfnEqual) const;

  CLargePageVector<TClass> m_aClasses;
  // Open addressing over class ids; -1 marks a free slot.
  CLargePageVector<int32_t> m_aSlots;
  size_t m_nMask;
};

} // namespace VCM
} // namespace KOLVEX
