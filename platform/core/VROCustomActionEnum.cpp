#include "VROCustomActionEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CCustomActionEnum, VRM::CMsgTarget);

CCustomActionEnum::CCustomActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TCustomAction>(pProxy, nHandle), m_bDetailsFlag(false), m_nDetailsFirst(0), m_nDetailsSecond(0) {}

bool CCustomActionEnum::WriteRec(VCM::CBuffer& buffer, const TCustomAction& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(static_cast<uint32_t>(record.nReposID));
  buffer.Add(static_cast<uint32_t>(record.nStreamID));
  buffer.Add(record.bAction);
  buffer.Add(record.strName);
  buffer.Add(record.strValue);
  buffer.Add(static_cast<uint32_t>(record.nAvailability));
  return true;
}

bool CCustomActionEnum::ReadRec(TCustomAction& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.nReposID);
  buffer.Get(record.nStreamID);
  buffer.Get(record.bAction);
  buffer.Get(record.strName);
  buffer.Get(record.strValue);
  buffer.Get(record.nAvailability);
  return true;
}

void CCustomActionEnum::SetDetails(bool bFlag, uint32_t nFirst, uint32_t nSecond)
{
  m_bDetailsFlag = bFlag;
  m_nDetailsFirst = nFirst;
  m_nDetailsSecond = nSecond;
}

void CCustomActionEnum::GetFilterSet(VDB::CFilterSet& filter)
{
  filter.SetBool(FILTER_FLAG, m_bDetailsFlag);
  filter.SetInt(FILTER_FIRST, static_cast<int32_t>(m_nDetailsFirst));
  filter.SetInt(FILTER_SECOND, static_cast<int32_t>(m_nDetailsSecond));
}

} // namespace VRO
} // namespace KOLVEX
