#pragma once
// The integration of an interactive merge: the merge changeset of the slow
// merge's temporary workspace, where the start left the change integrated
// and its conflicts to resolve. Each conflict is resolved to given bytes or
// to the source's revision; the save submits the merge changeset to the
// destination as one changeset, linked to the change (a rollback: no
// link); Cleanup removes the temporary workspace.

#include "VDBChangeItemRecord.h"
#include "VROIntegStateMerge.h"
#include "VROSlowMergeState.h"
#include "VRWObjectInvokeRef.h"

#include <string>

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

private:
  // The merge item and the change item of a conflict at that path.
  bool FindConflict(const VCM::CString& strPath, VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change);
  // The conflict written as resolved.
  void Resolved(const VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change);

  VRW::TObjectInvokeRef<CSlowMergeState> m_tState;
};

} // namespace VRO
} // namespace KOLVEX
