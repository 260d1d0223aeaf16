#pragma once
// The project items linked to one changeset.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CChangesetLinkedTasksNode : public CKeyedNode
{
public:
  CChangesetLinkedTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
