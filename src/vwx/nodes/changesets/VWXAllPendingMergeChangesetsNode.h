#pragma once
// Every pending merge of a repository's merge rules, with their count.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CAllPendingMergeChangesetsNode : public CNode
{
public:
  explicit CAllPendingMergeChangesetsNode(CReposNodeFactory* pFactory);

  // Sums the pending counts of the repository's merge rules that have
  // nodes, and marks the count valid.
  void RefreshCount();
  unsigned int GetCount() const { return m_nCount; }
  bool IsCountValid() const { return m_bCountValid; }

private:
  CReposNodeFactory* m_pReposFactory;
  unsigned int m_nCount;
  bool m_bCountValid;
};

} // namespace VWX
} // namespace KOLVEX
