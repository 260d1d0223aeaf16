#pragma once
// Owns the texts that CStringRef values point into; references stay valid
// for the life of the pool.

#include "VCMStringRef.h"

#include <memory>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CStringPool
{
public:
  CStringPool();
  ~CStringPool();
  CStringPool(const CStringPool&) = delete;
  CStringPool& operator=(const CStringPool&) = delete;

  CStringRef AddString(const wxString& text);

private:
  struct TEntry;
  std::vector<std::unique_ptr<TEntry>> m_aEntries;
};

} // namespace VCM
} // namespace KOLVEX
