// What the workspace asks of its stream as a whole: the stream lock, the
// task it works on, and rebuilding it on its own or another stream.

#include "VRWWorkspace.h"

#include "KVXBaseException.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMIConnectionProxyBase.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamCalls.h"
#include "VROStreamEnum.h"
#include "VRWWorkspaceRebuild.h"

namespace KOLVEX {
namespace VRW {

namespace {

const int STATUS_NO_SERVER = 1;

} // namespace

TObjectInvokeRef<VRO::CReposView> CWorkspace::OnlineView()
{
  if (m_pReposView == nullptr)
    return TObjectInvokeRef<VRO::CReposView>();
  try
  {
    return m_pReposView->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    return TObjectInvokeRef<VRO::CReposView>();
  }
}

int CWorkspace::LockStream(bool bLock)
{
  TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk())
    return STATUS_NO_SERVER;
  int nStatus = STATUS_NO_SERVER;
  try
  {
    nStatus = VRO::CStreamCalls(*view.GetObject()).LockStream(m_nStreamID, bLock);
  }
  catch (const EBaseException&)
  {
    return STATUS_NO_SERVER;
  }
  if (nStatus == VRO::CStreamCalls::STATUS_OK)
  {
    m_bStreamLocked = bLock;
    PutMappingRow();
  }
  else if (m_pConnection != nullptr)
    m_pConnection->DoDisplayErrorMsg(bLock ? L"The server refused to lock stream '%s' (status %d)."
                                           : L"The server refused to unlock stream '%s' (status %d).",
                                     m_strStreamPath.wc_str(), nStatus);
  return nStatus;
}

bool CWorkspace::AssociateTask(uint32_t nTaskID)
{
  TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk())
    return false;
  try
  {
    if (VRO::CStreamCalls(*view.GetObject()).AssociateTask(m_nWorkspaceID, nTaskID) != VRO::CStreamCalls::STATUS_OK)
      return false;
  }
  catch (const EBaseException&)
  {
    return false;
  }
  m_nTaskID = nTaskID;
  return true;
}

bool CWorkspace::RebaseToStream(uint32_t nStreamID, bool bFirst, bool bKeepChanges)
{
  TObjectInvokeRef<VRO::CReposView> view = OnlineView();
  if (!view.IsOk())
    return true;
  const uint32_t nTarget = bFirst ? nStreamID : m_nStreamID;
  const bool bSwitch = nTarget != m_nStreamID;
  // A multipath workspace maps folders of its stream: another stream need
  // not have them.
  if (bSwitch && !IsSimpleWorkspace())
    return true;
  // Servers from 2010.1.4 on carry the local changesets across a rebase.
  const bool bKeep =
    bKeepChanges || (m_pConnection != nullptr && m_pConnection->IsServerVersionAtLeast(2010, 1, 4, false));
  VCM::CString strPath = m_strStreamPath;
  if (bSwitch)
  {
    VRO::CStreamEnum* pStreams = view->GetStreamEnum();
    strPath = pStreams != nullptr ? pStreams->GetPathFromID(nTarget, false) : VCM::CString();
    if (strPath.empty())
      return true;
  }
  CWorkspaceRebuild rebuild(*this, *view.GetObject());
  // The new stream's items come first: nothing changes when they cannot.
  if (!rebuild.Fetch(nTarget))
    return true;
  try
  {
    if (bSwitch && VRO::CStreamCalls(*view.GetObject()).Rebase(m_nWorkspaceID, nTarget) != VRO::CStreamCalls::STATUS_OK)
      return true;
  }
  catch (const EBaseException&)
  {
    return true;
  }
  bool bDone = false;
  try
  {
    bDone = rebuild.Run(nTarget, strPath, bKeep);
  }
  catch (...)
  {
    PutMappingRow();
    throw;
  }
  PutMappingRow();
  return !bDone;
}

void CWorkspace::PutMappingRow()
{
  // What the object holds now is the row's from here on.
  m_pRecord.reset();
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  if (pDB == nullptr || m_nWorkspaceID == 0)
    return;
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  row.MappingID = m_nWorkspaceID;
  if (!it.GetEqual(&row, false))
    return;
  row.StreamID = m_nStreamID;
  row.StreamPath = m_strStreamPath;
  row.StreamLocked = m_bStreamLocked;
  row.SetMultiPathEntries(m_aStreamPaths, m_aLocalPaths);
  row.SetRecentSubmitTime(m_tRecentSubmit);
  it.Add(&row, true);
}

} // namespace VRW
} // namespace KOLVEX
