#pragma once
// Test stand-in for the node of one registered server. Its header shadows
// the client's in test programs.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CConnectionNode : public CNode
{
public:
  TNodeType GetType() const override { return NODE_TYPE_CONNECTION; }
};

} // namespace VWX
} // namespace KOLVEX
