#pragma once
// Remote object of type 44: shared folders. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CComponentEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CComponentEnum);

public:
  CComponentEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
