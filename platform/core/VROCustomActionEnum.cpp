#include "VROCustomActionEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CCustomActionEnum, VRM::CMsgTarget);

CCustomActionEnum::CCustomActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TCustomAction>(pProxy, nHandle), m_bDetailsFlag(false), m_nDetailsFirst(0), m_nDetailsSecond(0) {}

bool CCustomActionEnum::WriteRec(VCM::CBuffer& buffer, const TCustomAction& record)
{
  WIRE::TCustomActionRecord wire;
  wire.id = record.nID;
  wire.repositoryId = record.nReposID;
  wire.streamId = record.nStreamID;
  wire.action = record.bAction;
  wire.name = CRecordCodec::ToWire(record.strName);
  wire.value = CRecordCodec::ToWire(record.strValue);
  wire.availability = record.nAvailability;
  return CRecordCodec::Add(buffer, wire);
}

bool CCustomActionEnum::ReadRec(TCustomAction& record, VCM::CBuffer& buffer)
{
  WIRE::TCustomActionRecord wire;
  CRecordCodec::Get(buffer, wire);
  record.nID = wire.id;
  record.nReposID = wire.repositoryId;
  record.nStreamID = wire.streamId;
  record.bAction = wire.action;
  record.strName = CRecordCodec::Text(wire.name);
  record.strValue = CRecordCodec::Text(wire.value);
  record.nAvailability = wire.availability;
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
