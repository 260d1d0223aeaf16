#pragma once
// A getting-started page of the server level (navigating the client,
// streams, merging, projects), shown in a window of its own from the Help
// menu. The server node factory owns one of each kind; a kind whose page is
// not built yet has none, and the Help menu leaves it disabled.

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

  virtual bool HasPage() const { return false; }
};

} // namespace VWX
} // namespace KOLVEX
