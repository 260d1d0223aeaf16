#include "VROChangeEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeEnum, VRM::CMsgTarget);

CChangeEnum::CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CWalkedEnum<TChange>(pProxy, nHandle)
{
}

// The display text travels as strDisplayID, the one text of the record a
// changeset list shows in place of its number.
bool CChangeEnum::WriteRec(VCM::CBuffer& buffer, const TChange& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.pszID);
  buffer.Add(static_cast<uint32_t>(record.nStreamID));
  buffer.Add(record.pszDescription);
  buffer.Add(record.strDisplayID);
  buffer.Add(static_cast<uint32_t>(record.oTimestamp.IsSet() ? record.oTimestamp.GetUTC() : 0));
  buffer.Add(static_cast<uint32_t>(record.nMappingID));
  return true;
}

bool CChangeEnum::ReadRec(TChange& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.pszID);
  buffer.Get(record.nStreamID);
  buffer.Get(record.pszDescription);
  buffer.Get(record.strDisplayID);
  uint32_t nTime = 0;
  buffer.Get(nTime);
  buffer.Get(record.nMappingID);
  record.oTimestamp = nTime != 0 ? VCM::CTimestamp(static_cast<int64_t>(nTime)) : VCM::CTimestamp();
  return true;
}

void CChangeEnum::AddLocal(const TChange& change)
{
  SetLocal();
  AddRec(change);
}

uint32_t CChangeEnum::GetProperty(const TChange& change, int nProperty) const
{
  return nProperty == PROPERTY_ITEM_COUNT ? change.nItemCount : 0;
}

bool CChangeEnum::GetBoolProperty(const TChange& change, int nProperty) const
{
  return nProperty == PROPERTY_MERGE && (change.bIsMergeChange || change.bPendingMerge);
}

} // namespace VRO
} // namespace KOLVEX
