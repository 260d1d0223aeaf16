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
#include "VRWObjectInvokeRef.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {

class CReposView;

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

  // --- resolving by hand (VROIntegStateResolve.cpp) ---
  // What stands between an item and its integration: nothing (the user's
  // bytes already are the server's, or the file holds no change of its
  // own), two texts to merge, a file that is not merged as text, the
  // user deleting a file the server edited, the user editing a file the
  // server deleted, both deleting it.
  enum EConflict
  {
    CONFLICT_NONE = 0,
    CONFLICT_TEXT = 1,
    CONFLICT_BINARY = 2,
    CONFLICT_LOCAL_DELETE = 4,
    CONFLICT_SERVER_DELETE = 5,
    CONFLICT_BOTH_DELETE = 6
  };
  // The three versions of a conflict: what both sides started from, the
  // server's and the user's own.
  enum EVersion
  {
    VERSION_BASE,
    VERSION_SERVER,
    VERSION_LOCAL
  };
  // Starts the pending changeset's integration for the user to resolve:
  // each item's conflict type, and the base and server versions of each
  // text conflict kept in the workspace's resolve folder. False without
  // the pending changeset or the server.
  bool PrepareResolve(bool bFlag, uint32_t nChangeID);
  int GetItemCount() const { return static_cast<int>(m_aItems.size()); }
  // The item of that file, -1 for none.
  int FindItem(uint32_t nFileID) const;
  // CONFLICT_NONE for an item out of range.
  int GetConflictType(int nItem) const;
  void SetConflictType(int nItem, int nType);
  // The file of that version; empty when the item has none.
  std::string GetVersionFile(int nItem, EVersion eVersion) const;
  // Where the merge of a text conflict is kept until the integration:
  // the resolve folder, under the item's file name after the workspace's
  // path rules; empty for a refused name.
  std::string GetMergeResultFile(int nItem) const;
  // The whole of one version taken as the item's merge: the server's or
  // the user's own; the item's conflict is settled. False, with nothing
  // changed, without that version.
  bool AcceptVersion(int nItem, EVersion eVersion);
  // Integrates the items of those numbers (all when null): a merged text
  // replaces the user's file, any other item keeps the user's bytes on
  // the server's revision. All or nothing: false, with nothing written,
  // while one of them still holds a conflict or lacks its merge.
  virtual bool IntegrateItems(const std::vector<int>* pItems);
  // The view Start and the fetches of versions call the server over
  // instead of the workspace's own (null: the workspace's again): a worker
  // preparing the state on a connection of its own, which nothing else in
  // the client can reach, so no other thread reads it meanwhile.
  void UseView(const VRW::TObjectInvokeRef<CReposView>& view);
  // The description the integration goes with (the window's save sets it).
  void SetDescription(const VCM::CString& strText) { m_strText = strText; }
  const VCM::CString& GetDescription() const { return m_strText; }
  // Whether the user may pick the items to integrate.
  bool AllowsItemChecks(bool bMergeData) const { return !bMergeData && m_bCreateNew; }
  // A resolve that ends in a submit (an interactive merge); never here.
  virtual bool IsSubmitMode() const { return false; }
  // The folder the resolve keeps its versions in.
  std::string GetResolveFolder() const;
  // A test's seam: the next integrations fail while set.
  static void FailIntegrations(bool bFail);
  // A test's seam: the next Start of any state fails.
  static void FailNextStart();
  // A test's seam: the next Start of any state throws the file error of
  // that errno, as a disk failing under the workspace would.
  static void ThrowFromNextStart(int nErrno);
  // A test's seam: the next copy of a side over a merge result fails
  // while writing.
  static void FailNextWrite();

protected:
  // Fetches the base or the server's version of a conflict into the file;
  // the pending changeset's revisions of the workspace's stream here.
  virtual void FetchVersion(int nItem, EVersion eVersion, const std::string& strFile);
  // The view UseView gave, else the workspace's own online view.
  VRW::TObjectInvokeRef<CReposView> ServerView() const;
  // While the test's seam makes integrations fail.
  static bool IntegrationsFail();
  // Removes what the resolve kept of those items.
  void ForgetKept(const std::vector<int>& aItems) const;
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
    // The item's path below the workspace, and the revision the user's
    // change started from.
    VCM::CString strPath;
    uint32_t nOldBase = 0;
    int nConflictType = 0;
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
  VRW::TObjectInvokeRef<CReposView> m_view;
};

} // namespace VRO
} // namespace KOLVEX
