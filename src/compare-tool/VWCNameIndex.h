#pragma once
// Where each (parent folder, kind, name) occurs in one side's list, so that
// the walk's look-ahead for a name's next occurrence below the same parent
// is a search among that name's positions instead of a scan to the end of
// the list: two unrelated large snapshots would otherwise cost the square
// of their sizes.

#include "VCMArray.h"
#include "VROFileHashInfo.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KOLVEX {
namespace VWC {

class CNameIndex
{
public:
  // The list must stay as it is while the index is used: the index keeps
  // views of its names.
  explicit CNameIndex(const VCM::CArray<VRO::TFileHashInfo>& list) : m_list(list) {}

  // The distance from nPos to the first entry at nPos or later that has
  // nParentID as its parent and the kind and name of info; -1 when none.
  // Built on first use: a walk of two equal lists never looks ahead.
  int Find(int nPos, uint32_t nParentID, const VRO::TFileHashInfo& info);

private:
  struct TKey
  {
    uint32_t nParentID;
    uint8_t bFolder;
    std::wstring_view name;
    bool operator==(const TKey& other) const
    {
      return nParentID == other.nParentID && bFolder == other.bFolder && name == other.name;
    }
  };
  struct THash
  {
    size_t operator()(const TKey& key) const;
  };
  static TKey KeyOf(uint32_t nParentID, const VRO::TFileHashInfo& info);
  void Build();

  const VCM::CArray<VRO::TFileHashInfo>& m_list;
  bool m_bBuilt = false;
  std::unordered_map<TKey, std::vector<int>, THash> m_positions;
};

} // namespace VWC
} // namespace KOLVEX
