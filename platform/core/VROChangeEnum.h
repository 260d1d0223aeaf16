#pragma once
// Remote object of type 7: changesets. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CChangeEnum);

public:
  CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
