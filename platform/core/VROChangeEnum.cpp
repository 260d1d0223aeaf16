#include "VROChangeEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeEnum, VRM::CMsgTarget);

CChangeEnum::CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TChange>(pProxy, nHandle) {}

// The display text travels as strDisplayID, the one text of the record a
// changeset list shows in place of its number.
bool CChangeEnum::WriteRec(VCM::CBuffer& buffer, const TChange& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.pszID);
  buffer.Add(static_cast<uint32_t>(record.nStreamID));
  buffer.Add(record.pszDescription);
  buffer.Add(record.strDisplayID);
  return true;
}

bool CChangeEnum::ReadRec(TChange& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.pszID);
  buffer.Get(record.nStreamID);
  buffer.Get(record.pszDescription);
  buffer.Get(record.strDisplayID);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
