#pragma once
// Remote object of type 26: policy sets. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CPolicySetEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CPolicySetEnum);

public:
  CPolicySetEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
