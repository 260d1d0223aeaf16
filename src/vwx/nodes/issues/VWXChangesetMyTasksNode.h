#pragma once
// The user's tasks as a local changeset's check list: those the changeset
// is worked on for first and checked, then the user's other tasks of the
// repository. Checking a task links it to this changeset in this
// workspace (taking it from any other), unchecking it unlinks it.

#include "VDBTaskRecord.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CChangesetMyTasksNode : public CNode
{
public:
  CChangesetMyTasksNode(CMappingNodeFactory* pFactory, unsigned int nChangesetID);

  unsigned int GetChangesetID() const { return m_nChangesetID; }
  void OnChildChecked(CNodePtr child, bool bState) override;

protected:
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  bool IsLinkedHere(const VDB::TTaskRecord& task) const;
  uint32_t GetWorkspaceID() const;

  unsigned int m_nChangesetID;
};

} // namespace VWX
} // namespace KOLVEX
