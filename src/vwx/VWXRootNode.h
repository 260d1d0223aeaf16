#pragma once
// The root of the node tree: the parent of every server connection node.
// The server node factory makes and owns it.

#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CRootNode : public CNode
{
public:
  explicit CRootNode(CNodeFactory* pFactory)
    : CNode(NODE_TYPE_ROOT, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"Servers"), 0)
  {
  }
};

} // namespace VWX
} // namespace KOLVEX
