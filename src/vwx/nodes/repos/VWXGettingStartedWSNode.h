#pragma once
// The getting-started page "Navigating the GUI", once per application; the Help menu opens it once it has a page.

#include "VWXGettingStartedNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedWSNode : public CGettingStartedNode
{
public:
  explicit CGettingStartedWSNode(CServerNodeFactory* pFactory)
    : CGettingStartedNode(NODE_TYPE_GETTING_STARTED_WS, pFactory, VCM::CString(L"Getting Started: Navigating the GUI"))
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
