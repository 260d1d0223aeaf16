#pragma once
// The tasks of the server that may be assigned to one stream.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CStreamAssignTasksNode : public CKeyedNode
{
public:
  CStreamAssignTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
