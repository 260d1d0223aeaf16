#pragma once
// The merge rules that take changes out of one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CSrcMergeRulesNode : public CNode
{
public:
  explicit CSrcMergeRulesNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
