// The workspace node factory's lock and unlock of files, the submit of the
// local changeset the selected files belong to, and the message that an
// update left conflicts.

#include "TDBDatabaseError.h"
#include "VRMIConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWLockProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBox.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Shows the text through the workspace's connection. With no workspace or no connection the
// message is dropped without a word, so callers need no test of their own. The text goes in as an
// argument to a fixed format, so a percent sign in it is printed as it is.
void ReportThroughConnection(const VRW::CWorkspacePtr& workspace, const wchar_t* pszText)
{
  VRM::IConnectionProxyBase* pConnection = workspace.IsOk() ? workspace->GetConnection() : nullptr;
  if (pConnection != nullptr)
    pConnection->DoDisplayErrorMsg(L"%ls", pszText);
}

} // namespace

void CMappingNodeFactory::FileLock(const VCM::CArray<CNodePtr>& aNodes)
{
  ChangeFileLocks(aNodes, true);
}

void CMappingNodeFactory::FileUnlock(const VCM::CArray<CNodePtr>& aNodes)
{
  ChangeFileLocks(aNodes, false);
}

// Gathers the lock changes of all selected files in one proxy and commits them together. Selected
// nodes that are not mapping files are skipped, and without a proxy the call ends with no message.
void CMappingNodeFactory::ChangeFileLocks(const VCM::CArray<CNodePtr>& aNodes, bool bLock)
{
  // Declared outside the try block so that the handler can report through it too.
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  try
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
      workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
    if (!proxy.IsOk())
      return;
    for (int i = 0; i < aNodes.GetCount(); ++i)
    {
      CMappingFileNodePtr file(aNodes[i]);
      if (!static_cast<CMappingFileNode*>(file))
        continue;
      const VRO::TFile& record = file->GetFile();
      if (bLock)
        proxy->AddFileLock(record.nID, record.strName, true);
      else
        proxy->RemoveFileLock(record.nID, record.strName);
    }
    // A refused commit changed nothing; the user learns of it, and the
    // nodes are renewed all the same to show what really holds.
    if (proxy->Commit(false))
      ReportThroughConnection(workspace, bLock ? L"Failed to lock the selected file(s)."
                                               : L"Failed to unlock the selected file(s).");
    // Still inside the try block, so a database error raised here is reported by the handler
    // below. An error raised earlier skips this refresh.
    RefreshParentNodes(aNodes);
  }
  catch (const TDB::EDatabaseError&)
  {
    ReportThroughConnection(workspace, L"Exception handled while updating local lock records");
  }
}

// Submits files of one changeset per call, the one that holds the first changed file in the
// selection. With files 1, 2 and 3 in changes 10, 11 and 10, it submits 1 and 3 from change 10 and
// leaves 2 alone.
void CMappingNodeFactory::FileSubmit(CPerspectivePtr perspective, const VCM::CArray<CNodePtr>& aNodes)
{
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  if (!workspace.IsOk())
    return;
  VRW::TObjectInvokeRef<VRW::CLockProxy> locks = workspace->GetLockProxy(nullptr);
  if (!locks.IsOk())
    return;
  // A flag of its own records that the changeset is chosen. Testing nChangeID against 0 would
  // confuse a change numbered 0 with none chosen yet.
  bool bFixed = false;
  uint32_t nChangeID = 0;
  VCM::CArray<unsigned int> aFileIDs;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CMappingFileNodePtr file(aNodes[i]);
    uint32_t nFileChange = 0;
    // The node test must stand before the lock query, which reads the file's ID through the node.
    // The query also fills nFileChange, used just below.
    if (!static_cast<CMappingFileNode*>(file) || !locks->IsFileBeingChanged(file->GetFile().nID, VCM::CIdentity(), nullptr, &nFileChange, nullptr))
      continue;
    if (!bFixed)
    {
      bFixed = true;
      nChangeID = nFileChange;
    }
    if (nFileChange == nChangeID)
      aFileIDs.Add(file->GetFile().nID);
  }
  if (!bFixed)
    return;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace->GetLocalChanges();
  // Find both checks that the change exists and places the enumerator on it, so GetChange is read
  // after it has succeeded.
  if (!changes.IsOk() || !changes->Find(nChangeID))
    return;
  CCurrentChangesetNodePtr node = GetCurrentChangesetNode(changes->GetChange());
  if (static_cast<CCurrentChangesetNode*>(node))
    node->SubmitChanges(perspective, aFileIDs, true);
}

// Tells the user of the conflicts, then opens the first pending changeset. Both ways out return 0,
// so the result does not tell whether a window was opened.
int CMappingNodeFactory::LaunchConflictDlg(CPerspectivePtr perspective)
{
  VRO::COptionsConfig options;
  // The hint about automatic merging is left empty when that option is already on.
  const VCM::CString strExtended =
    options.GetAutoMerge() ? VCM::CString()
                           : VCM::CString(L"You can set Kolvex to try and automatically resolve these conflicts in "
                                          L"the 'Tools | Options | Integration' settings.");
  CApplication* pApp = CApplication::GetInstance();
  CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Update Conflicts",
                  L"Some of the files you are working on have been changed by another user. You need to merge "
                  L"these changes using the Resolve Tool.",
                  wxOK | wxICON_INFORMATION, L"MsgUpdateConflicts", VCM::CString(), strExtended);
  // Events are handled while the box is open, so the workspace is read after it closes and tested
  // then.
  box.ShowModal();
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  if (!workspace.IsOk())
    return 0;
  // The folder of pending changesets is hidden while empty: listed again,
  // the tree shows it with what the update left.
  GetPendingChangesetsNode()->Refresh(0, true, false);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  if (pending.IsOk() && pending->GetFirst())
  {
    CPendingChangesetNodePtr node = GetPendingChangesetNode(pending->GetChange(), nullptr, true);
    // A null perspective is allowed: the node is still made or updated, but no window opens.
    if (static_cast<CPendingChangesetNode*>(node) && perspective)
      perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
  }
  return 0;
}

} // namespace VWX
} // namespace KOLVEX
