/*
 * Starts a merge on the server and, when a view proxy is set, prepares it on this machine. Start
 * sends the request, MakeWorkspace creates the temporary workspace, and MergeIntoWorkspace brings
 * the changes in and integrates them. References must be set before Start, since they decide which
 * changes are merged. refWorkspace and m_strFolder record what exists locally; RemoveWorkspace
 * clears both, ahead of a new start and after a failed local stage.
 */
#include "VROSlowMergeState.h"

#include "KVXBaseException.h"

#include "VROChangeEnum.h"
#include "VROIntegStateMerge.h"
#include "VROMergeState.h"
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VROWorkspaceEnum.h"
#include "VRWFolderTree.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"

#include <cstdio>
#include <random>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CSlowMergeState, VRM::CMsgTarget);

CSlowMergeState::CSlowMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle)
{
}

bool CSlowMergeState::SetChangeReferences(const VCM::CArray<VCM::CString>& aReferences)
{
  // The count goes first, then the texts: two references are sent as 2 followed by two strings.
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(aReferences.GetCount()));
  for (int i = 0; i < aReferences.GetCount(); ++i)
    arguments.Add(aReferences[i]);
  VCM::CBuffer reply;
  if (CRemoteCall::Status(*this, METHOD_SET_REFERENCES, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
  // Kept only once the server has accepted them, so MergeIntoWorkspace works from the list the
  // server holds. A refusal leaves the earlier list in place.
  m_aReferences = aReferences;
  return true;
}

bool CSlowMergeState::Start(const VCM::CFilePath& tempDir, unsigned int nSourceStreamID,
                            const VCM::CString& strChangeID, unsigned int nDestStreamID, bool bRollback,
                            bool bContinue)
{
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(nSourceStreamID));
  arguments.Add(strChangeID);
  arguments.Add(static_cast<uint32_t>(nDestStreamID));
  arguments.Add(bRollback);
  arguments.Add(bContinue);
  VCM::CBuffer reply;
  // The workspace of an earlier start goes even if the server then refuses this one. Left alone,
  // its reference and folder name would be overwritten and nothing here could delete it any more.
  RemoveWorkspace();
  if (CRemoteCall::Status(*this, METHOD_START, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
  // Set before the local stage, which reads all three members.
  m_oTempDir = tempDir;
  m_bRollback = bRollback;
  m_tChange = TChange();
  // A server that names no change (or one cut short) leaves the record empty.
  if (reply.GetUnreadSize() > 0)
  {
    try
    {
      WIRE::TChangesetSummaryRecord wire;
      CRecordCodec::Get(reply, wire);
      CChangeEnum::FromWire(wire, m_tChange);
    }
    catch (const EBaseException&)
    {
      // The exception may come after some fields were filled, so the record is emptied again.
      m_tChange = TChange();
    }
  }
  // A view no proxy opened knows no workspaces of this machine: the merge
  // starts on the server alone.
  if (m_pViewProxy == nullptr)
    return true;
  bool bMade = false;
  try
  {
    // Stream 5 into 5 without rollback stops once the workspace is made; 5 into 5 with rollback,
    // or 5 into 7, goes on to MergeIntoWorkspace.
    bMade = MakeWorkspace(nSourceStreamID, strChangeID, nDestStreamID) &&
            ((nSourceStreamID == nDestStreamID && !bRollback) || MergeIntoWorkspace(nSourceStreamID, strChangeID));
  }
  catch (const EBaseException&)
  {
    bMade = false;
  }
  // MakeWorkspace notes its folder as soon as it exists, so a start that failed halfway is cleaned
  // up here as well.
  if (!bMade)
    RemoveWorkspace();
  return bMade;
}

bool CSlowMergeState::MakeWorkspace(unsigned int nSourceStreamID, const VCM::CString& strChangeID,
                                    unsigned int nDestStreamID)
{
  VRW::TObjectInvokeRef<CReposView> view = m_pViewProxy->GetReposViewOnline();
  CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  const std::string strTemp = m_oTempDir.GeneratePath(L'/', true).ToUTF8String();
  if (pStreams == nullptr || nSourceStreamID == 0 || strTemp.empty())
    return false;
  // A folder of its own, which no other merge and no other user shares.
  std::random_device random;
  // One draw fills the upper 32 bits and the other the lower. Printed as 16 hex digits after an
  // 11-character prefix, the name takes 28 bytes with its NUL and fits szName.
  const unsigned long long nName = (static_cast<unsigned long long>(random()) << 32) ^ random();
  char szName[32];
  std::snprintf(szName, sizeof szName, "/kvx-merge-%016llx", nName);
  const std::string strFolder = strTemp + szName;
  // mkdir fails on a name that exists. As m_strFolder is set only afterwards, RemoveWorkspace
  // never deletes a folder this merge did not create.
  if (mkdir(strFolder.c_str(), 0700) != 0)
    return false;
  m_strFolder = strFolder;
  VCM::CArray<VCM::CFilePath> aStreamPaths;
  aStreamPaths.Add(VCM::CFilePath());
  VCM::CArray<VCM::CFilePath> aLocal;
  aLocal.Add(VCM::CFilePath(VCM::CString::FromUTF8Strict(strFolder)));
  uint32_t nWorkspaceID = 0;
  CWorkspaceEnum* pWorkspaces = m_pViewProxy->GetWorkspaceEnum();
  if (!pWorkspaces->AddWorkspace(nDestStreamID, 0, pStreams->GetPathFromID(nDestStreamID, false), aStreamPaths,
                                 aLocal, &nWorkspaceID, false, false, false,
                                 VCM::CString(L"Merge of ") + strChangeID, false, false))
    return false;
  // The lookup may come back empty; the test below then ends the method before the pointer is
  // used.
  refWorkspace = pWorkspaces->GetWorkspaceByID(nWorkspaceID);
  VCM::CArray<VCM::CString> aConflicts;
  return refWorkspace.IsOk() && view->UpdateToLatest(VRW::CWorkspacePtr(refWorkspace.GetObject()), 1, aConflicts, true);
}

bool CSlowMergeState::MergeIntoWorkspace(unsigned int nSourceStreamID, const VCM::CString& strChangeID)
{
  VRW::CWorkspacePtr workspace(refWorkspace.GetObject());
  VRW::TObjectInvokeRef<CReposView> view = m_pViewProxy->GetReposViewOnline();
  VRW::TObjectInvokeRef<CMergeState> merge =
    view.IsOk() ? view->BeginMerge(workspace) : VRW::TObjectInvokeRef<CMergeState>();
  if (!merge.IsOk())
    return false;
  merge->SetSourceStream(nSourceStreamID);
  if (m_bRollback)
    merge->RollbackSelectedChanges();
  else
    merge->ProcessSelectedChanges();
  // Changesets chosen together are one merge: the start names only the last
  // of the references the server was given, and each of them must reach the
  // workspace, or the submit would take in the last alone and leave the
  // others waiting on their rule.
  if (m_aReferences.GetCount() == 0)
    merge->AddSelectedChange(strChangeID);
  // With references set, strChangeID is not added on its own; without them this loop does nothing
  // and strChangeID is the only change.
  for (int i = 0; i < m_aReferences.GetCount(); ++i)
    merge->AddSelectedChange(m_aReferences[i]);
  merge->AddSrcDestPair(VCM::CFilePath(), VCM::CFilePath(), m_tChange.pszDescription);
  // The user chose this change: it merges even when a link brought it.
  merge->SetOptions(CMergeState::MERGE_OPTION_REMERGE);
  // Finalise runs only after a successful Start. A failure of either leads to Cleanup, and Release
  // follows both outcomes before the result is returned.
  const bool bStarted = merge->Start() && merge->Finalise();
  if (!bStarted)
    merge->Cleanup();
  merge->Release();
  if (!bStarted)
    return false;
  // Integration works on what the merge has just put into the workspace, so it has to come after
  // Finalise.
  CIntegStateMerge integration(GetProxy(), workspace, false, VCM::CString());
  return integration.Start(1, false, 0) && integration.Finalise();
}

void CSlowMergeState::RemoveWorkspace()
{
  if (refWorkspace.IsOk())
  {
    // The ID and the proxy are read while the workspace is still held; the reference is then
    // dropped, so this object no longer holds the workspace when it is deleted.
    const uint32_t nWorkspaceID = refWorkspace.GetObject()->GetWorkspaceID();
    VRO::CReposViewProxy* pProxy = refWorkspace.GetObject()->GetReposViewProxy();
    refWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
    if (pProxy != nullptr)
      pProxy->GetWorkspaceEnum()->DeleteWorkspace(nWorkspaceID);
  }
  // Reached without a workspace too, as the folder may have been made before AddWorkspace failed.
  // Clearing the name afterwards makes a second call do nothing.
  if (!m_strFolder.empty())
    VRW::CFolderTree::Remove(m_strFolder);
  m_strFolder.clear();
}

void CSlowMergeState::Release()
{
  CRemoteCall::Release(*this);
}

void CSlowMergeState::LetGo()
{
  // The null test must come first, as the map lookup uses the same connection. An object no longer
  // in that map has nothing left to release.
  if (GetConnection() == nullptr || !VRM::CMsgTarget::IsMsgTargetPresentInMap(this, GetConnection()))
    return;
  try
  {
    Release();
  }
  catch (const EBaseException&)
  {
  }
}

} // namespace VRO
} // namespace KOLVEX
