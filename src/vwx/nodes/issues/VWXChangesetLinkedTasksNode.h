#pragma once
// The project items linked to one changeset, made by the repository's
// factory or a stream's and kept under the changeset's number.

#include "VWXKeyedNode.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamNodeFactory;

class CChangesetLinkedTasksNode : public CKeyedNode
{
public:
  CChangesetLinkedTasksNode(CReposNodeFactory* pFactory, const unsigned int& nKey);
  CChangesetLinkedTasksNode(CStreamNodeFactory* pFactory, const unsigned int& nKey);
};

} // namespace VWX
} // namespace KOLVEX
