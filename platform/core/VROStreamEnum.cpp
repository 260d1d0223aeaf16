#include "VROStreamEnum.h"

#include "VRORemoteCall.h"
#include "VROStreamCalls.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamEnum, VRM::CMsgTarget);

CStreamEnum::CStreamEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TStream>(pProxy, nHandle) {}

VCM::CString CStreamEnum::GetPathFromID(unsigned int nStreamID, bool bRelative)
{
  TStream stream;
  if (!GetByID(nStreamID, stream))
    return VCM::CString();
  if (bRelative || stream.strPath.StartsWith(L"/"))
    return stream.strPath;
  return VCM::CString(L"/") + stream.strPath;
}

bool CStreamEnum::WriteRec(VCM::CBuffer& buffer, const TStream& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(static_cast<uint32_t>(record.nParentID));
  buffer.Add(record.strName);
  buffer.Add(record.strDescription);
  buffer.Add(record.strPath);
  return true;
}

bool CStreamEnum::ReadRec(TStream& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.nParentID);
  buffer.Get(record.strName);
  buffer.Get(record.strDescription);
  buffer.Get(record.strPath);
  return true;
}

bool CStreamEnum::LockStream(unsigned int nStreamID, bool bLock)
{
  if (m_pView == nullptr)
    return true;
  return CStreamCalls(*m_pView).LockStream(nStreamID, bLock) != CRemoteCall::STATUS_OK;
}

} // namespace VRO
} // namespace KOLVEX
