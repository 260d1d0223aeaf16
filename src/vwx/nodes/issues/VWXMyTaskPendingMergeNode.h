#pragma once
// A pending merge of a project item, in the user's work.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CMyTaskPendingMergeNode : public CKeyedNode
{
public:
  CMyTaskPendingMergeNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
