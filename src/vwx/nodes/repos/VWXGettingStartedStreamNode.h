#pragma once
// The getting-started page "Streams", once per application; the Help menu opens it once it has a page.

#include "VWXGettingStartedNode.h"
#include "VWXServerNodeFactory.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedStreamNode : public CGettingStartedNode
{
public:
  explicit CGettingStartedStreamNode(CServerNodeFactory* pFactory)
    : CGettingStartedNode(NODE_TYPE_GETTING_STARTED_STREAM, pFactory, VCM::CString(L"Getting Started: Streams"))
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
