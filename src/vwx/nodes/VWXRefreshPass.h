#pragma once
// One round of refreshes that reach the same nodes by several roads, as
// the refresh after a merge does (a rule's lists hang under the
// repository's rules and under both streams' rule nodes): while a pass is
// open each node is refreshed once, and a subtree refreshed whole is not
// walked again. Passes nest; the outermost one counts.

#include <set>

namespace KOLVEX {
namespace VWX {

class CNode;

class CRefreshPass
{
public:
  CRefreshPass();
  ~CRefreshPass();
  CRefreshPass(const CRefreshPass&) = delete;
  CRefreshPass& operator=(const CRefreshPass&) = delete;

  enum EWork
  {
    WORK_ALL,
    // The node itself is done; its children are still to be reached.
    WORK_CHILDREN,
    WORK_NONE
  };
  // What a refresh of the node to that depth (-1 its whole subtree) still
  // has to do, counted as done from now on. Without an open pass: all.
  static EWork Claim(const CNode* pNode, int nDepth);

private:
  static CRefreshPass* s_pOpen;
  bool m_bOutermost;
  std::set<const CNode*> m_setNodes;
  std::set<const CNode*> m_setSubtrees;
};

} // namespace VWX
} // namespace KOLVEX
