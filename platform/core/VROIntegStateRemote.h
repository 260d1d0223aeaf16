#pragma once
// The integration of an interactive merge: the merge changeset of the slow
// merge's temporary workspace, where the start left the change integrated
// and its conflicts to resolve. Each conflict is resolved to given bytes or
// to the source's revision; the save submits the merge changeset to the
// destination as one changeset, linked to the change (a rollback: no
// link); Cleanup removes the temporary workspace. Resolving by hand
// (PrepareResolve) takes the merge changeset's conflicts as its items: the
// source's revision is the server's version, the destination's bytes in
// the workspace the local one, and the integration resolves every item to
// its merge and submits.

#include "VDBChangeItemRecord.h"
#include "VROIntegStateMerge.h"
#include "VROSlowMergeState.h"
#include "VRWObjectInvokeRef.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {
class CConnection;
}
namespace VRO {

class CIntegStateRemote : public CIntegStateMerge
{
public:
  // The connection is the slow merge state's; the state is held until the
  // integration goes.
  CIntegStateRemote(VRM::CConnection* pConnection, CSlowMergeState* pState, bool bCreateNew,
                    const VCM::CString& strText);
  // The window holding the integration is done with the merge: the server
  // is told so now rather than when the session ends, which may be hours.
  ~CIntegStateRemote() override;

  CSlowMergeState* GetSlowMergeState() const { return m_tState.GetObject(); }
  // The conflict at that path of the workspace resolved: the bytes become
  // the file's, the conflict goes. False for a path that holds none.
  bool ResolveItem(const VCM::CString& strPath, const std::string& strBytes);
  // The same with the source's revision that the merge named.
  bool ResolveWithSource(const VCM::CString& strPath);
  // The server's status of the submit of the merge changeset (0 done, the
  // new changeset in nChangesetID); 1 while a conflict is left.
  uint8_t Save(const VCM::CString& strDescription, uint32_t& nChangesetID);
  // Removes the temporary workspace too.
  void Cleanup() override;
  // The merged changes go to the destination as a submit.
  bool IsSubmitMode() const override { return true; }
  // The merge changeset's conflicts, for resolving by hand; a merge that
  // left none starts with no items.
  bool Start(int nIntegType, bool bFlag, uint32_t nChangeID) override;
  // Every item resolved to its merge result, then the submit: true when
  // the server took it. Items left out would hold the submit back.
  bool IntegrateItems(const std::vector<int>* pItems) override;

protected:
  void FetchVersion(int nItem, EVersion eVersion, const std::string& strFile) override;

private:
  // The source's base: its last revision before the merged ones whose
  // bytes have the base's digest.
  void FetchBase(const VRW::CMergeItems::TItem& source, const std::string& strFile);
  // The merge item and the change item of a conflict at that path.
  bool FindConflict(const VCM::CString& strPath, VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change);
  // The conflict written as resolved.
  void Resolved(const VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change);

  VRW::TObjectInvokeRef<CSlowMergeState> m_tState;
  // The merge item of each resolve item, in the same order.
  std::vector<VRW::CMergeItems::TItem> m_aSources;
};

} // namespace VRO
} // namespace KOLVEX
