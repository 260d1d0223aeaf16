#include "VROSlowMergeState.h"

#include "VROChangeEnum.h"
#include "VRORecordCodec.h"
#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CSlowMergeState, VRM::CMsgTarget);

CSlowMergeState::CSlowMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle)
{
}

bool CSlowMergeState::SetChangeReferences(const VCM::CArray<VCM::CString>& aReferences)
{
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(aReferences.GetCount()));
  for (int i = 0; i < aReferences.GetCount(); ++i)
    arguments.Add(aReferences[i]);
  VCM::CBuffer reply;
  if (CRemoteCall::Status(*this, METHOD_SET_REFERENCES, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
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
  if (CRemoteCall::Status(*this, METHOD_START, arguments, reply) != CRemoteCall::STATUS_OK)
    return false;
  m_oTempDir = tempDir;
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
      m_tChange = TChange();
    }
  }
  return true;
}

void CSlowMergeState::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
