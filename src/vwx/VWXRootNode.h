#pragma once
// The root of the node tree: the parent of every server connection node.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CRootNode : public CNode
{
public:
  CRootNode() {}
  TNodeType GetType() const override { return NODE_TYPE_ROOT; }
  VCM::CString GetTitle() const override { return VCM::CString(L"Servers"); }
};

} // namespace VWX
} // namespace KOLVEX
