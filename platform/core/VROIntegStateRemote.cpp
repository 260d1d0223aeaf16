#include "VROIntegStateRemote.h"

#include "VDBTransaction.h"
#include "VROReposView.h"
#include "VROSubmitState.h"
#include "VRWFileModes.h"
#include "VRWLocalChanges.h"
#include "VRWPathRules.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceUpdater.h"

#include <fstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

namespace {

VRW::CWorkspacePtr WorkspaceOf(CSlowMergeState* pState)
{
  return VRW::CWorkspacePtr(pState != nullptr ? pState->refWorkspace.GetObject() : nullptr);
}

} // namespace

CIntegStateRemote::CIntegStateRemote(VRM::CConnection* /*pConnection*/, CSlowMergeState* pState, bool bCreateNew,
                                     const VCM::CString& strText)
  : CIntegStateMerge(pState != nullptr ? pState->GetProxy() : nullptr, WorkspaceOf(pState), bCreateNew, strText),
    m_tState(pState)
{
}

bool CIntegStateRemote::FindConflict(const VCM::CString& strPath, VRW::CMergeItems::TItem& merge,
                                     VDB::TChangeItemRecord& change)
{
  if (!m_workspace.IsOk() || !VRW::CPathRules::IsSafeRelative(strPath))
    return false;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  VRW::CMergeItems merges(*workspace.GetDB());
  VRW::CLocalChanges local(workspace);
  VDB::TFileRecord file;
  if (!local.FindFile(strPath, file) || !local.FindItem(file.FileID, change) || !change.bConflict)
    return false;
  for (const VRW::CMergeItems::TMerge& one : merges.Merges())
    for (const VRW::CMergeItems::TItem& item : merges.Items(one.nChangeID))
      if (item.strPath == strPath && item.nState == VRW::CMergeItems::STATE_CONFLICT)
      {
        merge = item;
        m_tMerge = one;
        return true;
      }
  return false;
}

void CIntegStateRemote::Resolved(const VRW::CMergeItems::TItem& merge, VDB::TChangeItemRecord& change)
{
  VRW::CWSDatabase& db = *m_workspace->GetDB();
  VDB::CTransaction transaction(&db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  change.bConflict = false;
  change.nPendingChangeID = 0;
  db.Update(db.GetChangeItemTable(), change);
  VRW::CMergeItems(db).RemoveItem(m_tMerge.nChangeID, merge.strPath);
  transaction.Commit();
}

bool CIntegStateRemote::ResolveItem(const VCM::CString& strPath, const std::string& strBytes)
{
  VRW::CMergeItems::TItem merge;
  VDB::TChangeItemRecord change;
  if (!FindConflict(strPath, merge, change))
    return false;
  // The file is checked out: the user's to write.
  std::ofstream out(m_workspace->MakeLocalPath(strPath), std::ios::binary | std::ios::trunc);
  out.write(strBytes.data(), static_cast<std::streamsize>(strBytes.size()));
  out.close();
  if (!out)
    return false;
  Resolved(merge, change);
  return true;
}

bool CIntegStateRemote::ResolveWithSource(const VCM::CString& strPath)
{
  VRW::CMergeItems::TItem merge;
  VDB::TChangeItemRecord change;
  VRW::TObjectInvokeRef<CReposView> view = m_workspace.IsOk() ? m_workspace->OnlineView()
                                                                : VRW::TObjectInvokeRef<CReposView>();
  if (!view.IsOk() || !FindConflict(strPath, merge, change))
    return false;
  const std::string strLocal = m_workspace->MakeLocalPath(strPath);
  std::string strSHA1;
  if (!VRW::CWorkspaceUpdater(*m_workspace.GetObject(), *view.GetObject())
         .FetchRevision(merge.nSourceFileID, merge.nSourceRevision, strLocal, strSHA1, m_tMerge.nSourceStreamID))
    return false;
  chmod(strLocal.c_str(), VRW::CFileModes::CheckedOut(VRW::CFileModes::ReadOnlyFile()));
  Resolved(merge, change);
  return true;
}

uint8_t CIntegStateRemote::Save(const VCM::CString& strDescription, uint32_t& nChangesetID)
{
  nChangesetID = 0;
  if (!m_workspace.IsOk())
    return 1;
  for (const VDB::TChangeItemRecord& item : VRW::CLocalChanges(*m_workspace.GetObject()).Items(0))
    if (item.bConflict)
      return 1;
  VRW::TObjectInvokeRef<CReposView> view = m_workspace->OnlineView();
  VRW::TObjectInvokeRef<CSubmitState> submit =
    view.IsOk() ? view->BeginSubmit(m_workspace, VCM::CString()) : VRW::TObjectInvokeRef<CSubmitState>();
  if (!submit.IsOk())
    return 1;
  uint8_t nStatus = 1;
  unsigned int nChangeset = 0;
  submit->SubmitToServer(strDescription, nullptr, false, &nChangeset, &nStatus);
  submit->Release();
  nChangesetID = nChangeset;
  return nStatus;
}

void CIntegStateRemote::Cleanup()
{
  CIntegStateMerge::Cleanup();
  m_workspace = VRW::CWorkspacePtr();
  if (m_tState.IsOk())
    m_tState->RemoveWorkspace();
}

} // namespace VRO
} // namespace KOLVEX
