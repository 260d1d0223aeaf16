/*
 * Runs a workspace update as two server requests. Start sends the changeset the workspace is at,
 * keeps the returned head and the number of changed files, and passes the head and the items on to
 * the workspace. Finalise sends the kept head back, so it relies on an earlier successful Start;
 * without one it sends 0.
 */
#include "VROUpdateState.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VRORemoteCall.h"
#include "VROWorkspaceCalls.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CUpdateState, VRM::CMsgTarget);

CUpdateState::CUpdateState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

CUpdateState::~CUpdateState() {}

void CUpdateState::SetWorkspace(const VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  m_tWorkspace = workspace;
}

bool CUpdateState::Start()
{
  VRW::CWorkspace* pWorkspace = m_tWorkspace.GetObject();
  if (pWorkspace == nullptr)
    return false;
  const uint32_t nSince = pWorkspace->GetRootSyncChangesetRef();
  std::vector<WIRE::TFileItemRecord> aItems;
  // The answer goes into locals first, so a failed request leaves m_nHead and m_nChanged as they
  // were.
  uint32_t nHead = 0;
  if (CWorkspaceCalls::ChangedItems(*this, METHOD_START, [&](WIRE::CWriter& out) { out.PutU32(nSince); }, nHead,
                                    aItems) != CWorkspaceCalls::STATUS_OK)
    return false;
  m_nHead = nHead;
  m_nChanged = static_cast<uint32_t>(aItems.size());
  pWorkspace->NoteServerHeads(nHead, aItems);
  return true;
}

bool CUpdateState::Finalise()
{
  VCM::CBuffer arguments;
  arguments.Add(m_nHead);
  VCM::CBuffer reply;
  return CRemoteCall::Status(*this, METHOD_FINALISE, arguments, reply) == CRemoteCall::STATUS_OK;
}

void CUpdateState::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
