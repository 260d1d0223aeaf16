/*
 * Groups the list's positions by parent, kind and name in a hash map on the first lookup, then
 * answers lookups by a binary search within one group. The map is never rebuilt, so a list changed
 * after that first lookup gives wrong distances.
 */
#include "VWCNameIndex.h"

#include <algorithm>
#include <functional>

namespace KOLVEX {
namespace VWC {

size_t CNameIndex::THash::operator()(const TKey& key) const
{
  const size_t nName = std::hash<std::wstring_view>()(key.name);
  return nName ^ (static_cast<size_t>(key.nParentID) * 0x9E3779B97F4A7C15ull) ^ key.bFolder;
}

CNameIndex::TKey CNameIndex::KeyOf(uint32_t nParentID, const VRO::TFileHashInfo& info)
{
  return TKey{nParentID, info.bFolder, std::wstring_view(info.strName.wc_str(), info.strName.length())};
}

void CNameIndex::Build()
{
  m_bBuilt = true;
  const int nCount = m_list.GetSize();
  m_positions.reserve(static_cast<size_t>(nCount));
  // Positions are added in increasing order, so each vector stays sorted.
  for (int i = 0; i < nCount; ++i)
  {
    const VRO::TFileHashInfo& entry = m_list[i];
    m_positions[KeyOf(entry.nParentID, entry)].push_back(i);
  }
}

int CNameIndex::Find(int nPos, uint32_t nParentID, const VRO::TFileHashInfo& info)
{
  if (!m_bBuilt)
    Build();
  const auto found = m_positions.find(KeyOf(nParentID, info));
  if (found == m_positions.end())
    return -1;
  const std::vector<int>& positions = found->second;
  // With positions {2, 7, 9} and nPos 5 the search lands on 7 and the result is 2; an entry at
  // nPos itself gives 0.
  const auto next = std::lower_bound(positions.begin(), positions.end(), nPos);
  return next == positions.end() ? -1 : *next - nPos;
}

} // namespace VWC
} // namespace KOLVEX
