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

  // A task's number, name, owner and state, as the task's node gives them.
  int GetListColCount() const override { return 4; }
  VCM::CString GetListColHeader(int nColumn) const override;

protected:
  // Made by the repository's factory, the tasks the server links to the
  // submitted changeset of that reference number; a stream's factory
  // asks nothing of the server here, so its node lists none.
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
};

} // namespace VWX
} // namespace KOLVEX
