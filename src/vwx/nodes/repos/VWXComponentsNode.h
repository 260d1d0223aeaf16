#pragma once
// The shared folders of one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CComponentsNode : public CNode
{
public:
  explicit CComponentsNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
