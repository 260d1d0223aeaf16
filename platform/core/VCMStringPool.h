#pragma once
// Owns the texts that CStringRef values point into. Each distinct text is
// held once: adding it again answers a reference to the first copy. Stored
// texts never move and stay valid for the life of the pool.

#include "VCMStringRef.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // Drops every text: references handed out before no longer point
  // anywhere valid.
  void Reset();
  // Number of distinct texts held.
  int GetCount() const { return static_cast<int>(m_aEntries.size()); }

private:
  struct TEntry;
  std::vector<std::unique_ptr<TEntry>> m_aEntries;
  // Keys view the entries' own texts, which never move.
  std::unordered_map<std::wstring_view, TStringHolder*> m_mapIndex;
};

} // namespace VCM
} // namespace KOLVEX
