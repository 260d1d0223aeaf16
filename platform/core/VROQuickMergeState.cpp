/*
 * Drives a merge held by the server: Start sends what to merge and where, Finalise carries it out
 * and stores the new changeset's id, and Release gives the object up.
 */
#include "VROQuickMergeState.h"

#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CQuickMergeState, VRM::CMsgTarget);

CQuickMergeState::CQuickMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle), m_nMergedChangesetID(0)
{
}

bool CQuickMergeState::Start(unsigned int nChangeStreamID, VCM::CString strChangeID, unsigned int nDestStreamID,
                             const VCM::CString& strDescription, unsigned short nOption)
{
  VCM::CBuffer arguments;
  // The order and the widths are the message's layout, so the casts fix each number's size.
  arguments.Add(static_cast<uint32_t>(nChangeStreamID));
  arguments.Add(strChangeID);
  arguments.Add(static_cast<uint32_t>(nDestStreamID));
  arguments.Add(strDescription);
  arguments.Add(static_cast<uint16_t>(nOption));
  VCM::CBuffer reply;
  return CRemoteCall::Status(*this, METHOD_START, arguments, reply) == CRemoteCall::STATUS_OK;
}

uint8_t CQuickMergeState::Finalise()
{
  VCM::CBuffer arguments;
  VCM::CBuffer reply;
  const uint8_t nStatus = CRemoteCall::Status(*this, METHOD_FINALISE, arguments, reply);
  // After a refusal or a reply without the four bytes, the id keeps its earlier value, 0 at first.
  if (nStatus == CRemoteCall::STATUS_OK && reply.GetUnreadSize() >= 4)
    reply.Get(m_nMergedChangesetID);
  return nStatus;
}

void CQuickMergeState::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
