#include "VROChangeItemSyncEnum.h"

#include "VRORemoteCall.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeItemSyncEnum, VRM::CMsgTarget);

CChangeItemSyncEnum::CChangeItemSyncEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

uint8_t CChangeItemSyncEnum::Call(uint16_t nMethod, uint32_t nChangeID)
{
  return CRemoteCall::WireStatus(*this, nMethod, [&](WIRE::CWriter& out) { out.PutU32(nChangeID); }, nullptr);
}

bool CChangeItemSyncEnum::DeleteShelveset(uint32_t nChangeID)
{
  return Call(METHOD_DELETE_SHELVESET, nChangeID) != CRemoteCall::STATUS_OK;
}

bool CChangeItemSyncEnum::RemoveShelvesetOwnership(uint32_t nChangeID)
{
  return Call(METHOD_REMOVE_SHELVESET_OWNERSHIP, nChangeID) != CRemoteCall::STATUS_OK;
}

uint8_t CChangeItemSyncEnum::DeleteCurrentChangeset(uint32_t nChangeID)
{
  return Call(METHOD_DELETE_CURRENT_CHANGESET, nChangeID);
}

} // namespace VRO
} // namespace KOLVEX
