#pragma once
// The changes still to merge into one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CStreamPendingMergesNode : public CNode
{
public:
  explicit CStreamPendingMergesNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
