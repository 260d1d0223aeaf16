#include "VROStreamEnum.h"

#include <algorithm>
#include <vector>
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

bool CStreamEnum::GetStreamPathRecords(unsigned int nStreamID, VCM::CArray<TStream>& aPath)
{
  aPath.RemoveAll(false);
  std::vector<TStream> aUp;
  TStream stream;
  for (unsigned int nAt = nStreamID; nAt != 0 && GetByID(nAt, stream); nAt = stream.nParentID)
  {
    const bool bSeen =
      std::any_of(aUp.begin(), aUp.end(), [&](const TStream& one) { return one.nID == stream.nID; });
    if (bSeen)
      break;
    aUp.push_back(stream);
  }
  for (auto it = aUp.rbegin(); it != aUp.rend(); ++it)
    aPath.Add(*it);
  return !aUp.empty();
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
