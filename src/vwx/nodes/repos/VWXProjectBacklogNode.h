#pragma once
// A project's back-log: its tasks not yet planned.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CProjectBacklogNode : public CKeyedNode
{
public:
  CProjectBacklogNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
