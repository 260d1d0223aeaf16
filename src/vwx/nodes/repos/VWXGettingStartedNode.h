#pragma once
// A getting-started page of the server level (navigating the client,
// streams, merging, projects), shown in a window of its own from the Help
// menu. The server node factory owns one of each kind; until the pages are
// built a node of this class has none.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CGettingStartedNode : public CNode
{
public:
  // The kind is one of the four getting-started types.
  CGettingStartedNode(TNodeType nKind, CNodeFactory* pFactory, const VCM::CString& strTitle)
    : CNode(nKind, pFactory, IMG_APPLICATION, IMG_APPLICATION, strTitle, 0)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
