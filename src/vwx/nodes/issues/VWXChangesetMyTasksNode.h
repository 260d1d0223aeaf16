#pragma once
// The user's tasks as a local changeset's check list: those the changeset
// is worked on for first and checked, then the user's other tasks of the
// repository. Checking a task links it to this changeset in this
// workspace (taking it from any other) and, online, has the server note
// that the user works on it; unchecking it unlinks it and stops the work.

#include "VDBTaskRecord.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;
class CReposNodeFactory;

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
  // The server's side of a tick, and the lists that show it.
  void TellServer(uint32_t nItemID, bool bWorking);
  // The server's working state of the project item set as asked: true
  // when the server took a change, false offline, for an item it does not
  // list, one already in that state, or a refusal.
  static bool SetWorkingOnServer(CReposNodeFactory* pRepos, uint32_t nItemID, bool bWorking);

  unsigned int m_nChangesetID;
};

} // namespace VWX
} // namespace KOLVEX
