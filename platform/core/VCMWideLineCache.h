#pragma once
// The wide texts of the lines widened last, so that a line shown again and
// again (a view repainting its rows) is widened once. Bounded in lines and
// in the length of a line kept, so a pass over every line of a large file
// holds no more than the cache; a longer line is widened anew each time.
// Safe on several threads.

#include "VCMString.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CWideLineCache
{
public:
  enum
  {
    SLOTS = 4096,
    LONGEST_KEPT = 1024
  };

  CWideLineCache() = default;
  CWideLineCache(const CWideLineCache&) = delete;
  CWideLineCache& operator=(const CWideLineCache&) = delete;

  // The text kept under nKey into strOut; false when none is.
  bool Find(uint64_t nKey, CString& strOut) const;
  void Keep(uint64_t nKey, const std::wstring& strText);
  // Empties the cache; it keeps at most about nLines lines from then on, so a
  // short file's cache is as short.
  void Clear(size_t nLines = SLOTS);

private:
  struct TSlot
  {
    // nKey + 1; 0 marks a free slot.
    uint64_t nTag = 0;
    std::wstring strText;
  };

  mutable std::mutex m_mutex;
  // Taken on the first line kept: a file never shown costs nothing.
  std::vector<TSlot> m_aSlots;
  size_t m_nSlots = SLOTS;
};

} // namespace VCM
} // namespace KOLVEX
