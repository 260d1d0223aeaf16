#pragma once
// Remote object of type 38: an unshelve in progress. The server creates it
// (CReposView::BeginUnshelve) and takes the ownership when asked; the
// state reads the shelved changeset's items and bytes through the view and
// brings them into the workspace as one new local changeset named by the
// shelveset's description. Items that would overwrite the workspace's own
// changes, or whose file the workspace does not hold at the revision they
// were shelved on, wait in a pending changeset that needs integration.

#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VROChangeItem.h"
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CUnshelveState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CUnshelveState);

public:
  CUnshelveState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CUnshelveState() override;

  enum : uint16_t
  {
    METHOD_START = 1,
    METHOD_CLEANUP = 2
  };

  void SetView(CReposView* pView) { m_pView = pView; }
  // Asks the server for the shelveset (and its ownership), then fetches its
  // items and bytes; the workspace is not touched yet. False when the
  // server refuses or the shelveset cannot be brought in whole.
  bool Start(VRW::CWorkspacePtr workspace, uint32_t nChangeID, bool bTakeOwnership);
  // Writes what Start fetched into the workspace; true when done.
  bool Finalise();
  // Drops what was fetched and tells the server the unshelve is over.
  void Cleanup();

  // The new local changeset's ID text after Finalise.
  const VCM::CString& GetNewChangeset() const { return m_strNewID; }

  // Test seam: the next Start of any state answers false (FORCE_FAIL) or
  // throws (FORCE_THROW) before it asks the server.
  enum
  {
    FORCE_NONE = 0,
    FORCE_FAIL = 1,
    FORCE_THROW = 2
  };
  static void ForceNextStart(int nForced);

private:
  struct TFetched
  {
    TChangeItem item;
    // The workspace's paths of the item and of its move target.
    VCM::CString strPath;
    VCM::CString strMovePath;
    // The shelved bytes in a temporary file; empty for none.
    VCM::CString strBytes;
    bool bConflict = false;
  };
  bool Fetch(uint32_t nChangeID);
  bool WorkspacePath(const VCM::CFilePath& streamPath, VCM::CString& strPath) const;
  bool Conflicts(const TFetched& fetched);
  bool Apply(const VCM::CString& strID);
  void KeepConflicts(const VCM::CString& strID);
  void DropFetched();

  CReposView* m_pView = nullptr;
  VRW::CWorkspacePtr m_tWorkspace;
  uint32_t m_nChangeID = 0;
  uint32_t m_nSourceStreamID = 0;
  VCM::CString m_strDescription;
  VCM::CString m_strTempDir;
  std::vector<TFetched> m_aFetched;
  VCM::CString m_strNewID;
  bool m_bStarted = false;
};

} // namespace VRO
} // namespace KOLVEX
