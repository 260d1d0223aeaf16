#pragma once
// The node that opens the window managing the shared folders of one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CManageComponentsNode : public CNode
{
public:
  explicit CManageComponentsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
