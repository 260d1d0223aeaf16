#pragma once
// The integration of a pending changeset: a submitted changeset an update
// held back because it changes files being changed in the workspace. Start
// takes the changeset's revisions of those files as the new bases of their
// change items and keeps the bytes on disk as they are, so the local
// changes now lie on top of the submitted ones. Integration type 1 flags
// a conflict where the text files differ (the user merges them); type 2
// also takes the server's revision as it is where the local file equals the
// old base.

#include "VCMString.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {

class CIntegState
{
public:
  // The connection reports the integration's errors (may be null); a new
  // local changeset takes the integrated items when bCreateNew is set,
  // named by the text (empty: the changeset's own number).
  CIntegState(VRM::IConnectionProxyBase* pConnection, VRW::CWorkspacePtr workspace, bool bCreateNew,
              const VCM::CString& strText);
  CIntegState(const CIntegState&) = delete;
  CIntegState& operator=(const CIntegState&) = delete;
  virtual ~CIntegState();

  // Integrates the pending changeset (0: the first one). True when done;
  // HasConflicts then says whether some items are left to resolve.
  virtual bool Start(int nIntegType, bool bFlag, uint32_t nChangeID);
  // Writes what Start decided; true when done.
  virtual bool Finalise();
  // Drops what Start decided.
  virtual void Cleanup();
  bool HasConflicts() const { return m_bConflicts; }
  // The pending changeset Start took, 0 before.
  uint32_t GetChangeID() const { return m_nChangeID; }

protected:
  // The pending changeset of that ID, or the first one for 0; 0 for none.
  static uint32_t PendingChange(VRW::CWorkspace& workspace, uint32_t nChangeID);

  struct TItem
  {
    uint32_t nItemID = 0;
    uint32_t nFileID = 0;
    uint32_t nNewBase = 0;
    bool bConflict = false;
    // The server's bytes replace a file that holds no change of its own.
    bool bTake = false;
    bool bCheckedOut = false;
    std::string strLocal;
    VCM::CString strSHA1;
    uint32_t nSize = 0;
  };

  VRM::IConnectionProxyBase* m_pConnection;
  VRW::CWorkspacePtr m_workspace;
  bool m_bCreateNew;
  VCM::CString m_strText;
  uint32_t m_nChangeID = 0;
  bool m_bConflicts = false;
  bool m_bStarted = false;
  std::vector<TItem> m_aItems;
};

} // namespace VRO
} // namespace KOLVEX
