#pragma once
// The contents a merge left for the user to look at before they reach the
// workspace's files (`merge_data`): per local changeset number, item number
// and side (the original on the left, the new contents on the right), the
// bytes as they are. The merge's integration writes them through Put; the
// changeset window reads them back.

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRW {

class CWSDatabase;

class CMergeData
{
public:
  explicit CMergeData(CWSDatabase& db) : m_db(db) {}

  static void Prepare(CWSDatabase& db);
  // Replaces what the side held.
  void Put(uint32_t nChangeID, uint32_t nItem, bool bFirst, const std::string& strBytes);
  // False when the side holds nothing.
  bool Get(uint32_t nChangeID, uint32_t nItem, bool bFirst, std::string& strBytes);
  // Whether any item of the changeset has merge data.
  bool Holds(uint32_t nChangeID);
  // Every side of every item of the changeset goes.
  void Forget(uint32_t nChangeID);

private:
  CWSDatabase& m_db;
};

} // namespace VRW
} // namespace KOLVEX
