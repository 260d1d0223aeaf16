#pragma once
// The getting-started page "Projects", once per application; the Help menu opens it once it has a page.

#include "VWXGettingStartedNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedProjectNode : public CGettingStartedNode
{
public:
  explicit CGettingStartedProjectNode(CServerNodeFactory* pFactory)
    : CGettingStartedNode(NODE_TYPE_GETTING_STARTED_PROJECT, pFactory, VCM::CString(L"Getting Started: Projects"))
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
