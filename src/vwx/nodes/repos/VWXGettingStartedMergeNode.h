#pragma once
// The getting-started page "Merging", once per application; the Help menu opens it once it has a page.

#include "VWXGettingStartedNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedMergeNode : public CGettingStartedNode
{
public:
  explicit CGettingStartedMergeNode(CServerNodeFactory* pFactory)
    : CGettingStartedNode(NODE_TYPE_GETTING_STARTED_MERGE, pFactory, VCM::CString(L"Getting Started: Merging"))
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
