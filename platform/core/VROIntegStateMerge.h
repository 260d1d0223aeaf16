#pragma once
// The integration of a pending changeset into the workspace's merge
// changeset. A merge's pending changeset (CMergeItems) takes each file
// from the merge's source stream by three ways: the workspace's bytes
// still the source's before the merge (the base) take the source's
// revision, checked out (added, deleted) in the merge changeset; bytes
// already the source's need nothing; bytes changed on both sides become a
// conflict of the merge changeset, checked out with the workspace's bytes
// kept, its merge item naming the source's revision to resolve it with.
// A file the workspace changes already, or an add or delete that meets
// other bytes, stays pending (HasConflicts). Any other pending changeset
// integrates as CIntegState does.

#include "VROIntegState.h"
#include "VRWMergeItems.h"

namespace KOLVEX {
namespace VRO {

class CIntegStateMerge : public CIntegState
{
public:
  using CIntegState::CIntegState;

  bool Start(int nIntegType, bool bFlag, uint32_t nChangeID) override;
  bool Finalise() override;
  void Cleanup() override;

protected:
  // The merge Start took (CMergeItems).
  VRW::CMergeItems::TMerge m_tMerge;

private:
  enum EDo
  {
    DO_TAKE,
    DO_CONFLICT,
    DO_DROP,
    DO_LEAVE
  };
  struct TMergeItem
  {
    VRW::CMergeItems::TItem item;
    EDo eDo = DO_LEAVE;
  };

  EDo Decide(const VRW::CMergeItems::TItem& item);
  // Checks the items out, adds and deletes them in the merge changeset;
  // false when the commit was refused.
  bool Record(const VCM::CString& strChangeset);
  // The source's bytes of the taken items of that action; an edit whose
  // bytes do not come becomes a conflict.
  void FetchTaken(CReposView& view, uint8_t nAction);
  void WriteStates();

  bool m_bMerge = false;
  std::vector<TMergeItem> m_aMergeItems;
};

} // namespace VRO
} // namespace KOLVEX
