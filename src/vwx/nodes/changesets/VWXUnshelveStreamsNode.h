#pragma once
// The hidden root of the unshelve dialog's tree: "My Shelved Changesets",
// the projects and the streams of the repository.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CUnshelveStreamsNode : public CNode
{
public:
  explicit CUnshelveStreamsNode(CReposNodeFactory* pFactory);

  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
