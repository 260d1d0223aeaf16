#pragma once
// The merge rules that bring changes into one stream.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CDstMergeRulesNode : public CNode
{
public:
  explicit CDstMergeRulesNode(CStreamNodeFactory* pFactory);
};

} // namespace VWX
} // namespace KOLVEX
