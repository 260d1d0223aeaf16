#pragma once
// The merge rules between the streams of a repository: one child per rule,
// as the server lists them. Unless the user asked to see them all, only the
// rules of streams the user may read.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMergePathsNode : public CNode
{
public:
  // The columns of a rule's row.
  static const int N_SRCSTREAM_COL = 0;
  static const int N_DSTSTREAM_COL = 1;
  static const int N_TYPE_COL = 2;
  static const int N_PENDINGCOUNT_COL = 3;

  explicit CMergePathsNode(CReposNodeFactory* pFactory);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
