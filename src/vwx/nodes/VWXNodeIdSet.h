#pragma once
// A set of node ids for the child merge: open addressing over a table of
// plain ids, built once from a child list and then only asked. Node ids
// start at 1, so 0 marks a free slot.

#include "VCMArray.h"
#include "VWXNodePtr.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CNodeIdSet
{
public:
  CNodeIdSet() : m_nMask(0) {}

  // Empty handles are left out: they name no node.
  void Build(const VCM::CArray<CNodePtr>& aNodes)
  {
    size_t nSlots = 16;
    while (nSlots < static_cast<size_t>(aNodes.GetCount()) * 2)
      nSlots *= 2;
    m_aSlots.assign(nSlots, 0);
    m_nMask = nSlots - 1;
    for (int i = 0; i < aNodes.GetCount(); ++i)
    {
      if (const CNode* pNode = aNodes[i])
        Insert(pNode->GetNodeID());
    }
  }
  bool IsBuilt() const { return !m_aSlots.empty(); }
  bool Contains(uint32_t nID) const
  {
    for (size_t n = Hash(nID) & m_nMask;; n = (n + 1) & m_nMask)
    {
      if (m_aSlots[n] == nID)
        return true;
      if (m_aSlots[n] == 0)
        return false;
    }
  }

private:
  // Ids are handed out in order: a multiplicative hash spreads a run of
  // them over the table.
  static size_t Hash(uint32_t nID) { return static_cast<size_t>((nID * 0x9E3779B1u) >> 7); }
  void Insert(uint32_t nID)
  {
    size_t n = Hash(nID) & m_nMask;
    while (m_aSlots[n] != 0 && m_aSlots[n] != nID)
      n = (n + 1) & m_nMask;
    m_aSlots[n] = nID;
  }

  std::vector<uint32_t> m_aSlots;
  size_t m_nMask;
};

} // namespace VWX
} // namespace KOLVEX
