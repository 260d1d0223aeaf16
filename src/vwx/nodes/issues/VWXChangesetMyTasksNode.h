#pragma once
// The task list of a local changeset. So far its changeset; its tasks
// come with the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CChangesetMyTasksNode : public CNode
{
public:
  CChangesetMyTasksNode(CMappingNodeFactory* pFactory, unsigned int nChangesetID);

  unsigned int GetChangesetID() const { return m_nChangesetID; }

private:
  unsigned int m_nChangesetID;
};

} // namespace VWX
} // namespace KOLVEX
