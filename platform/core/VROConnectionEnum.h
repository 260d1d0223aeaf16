#pragma once
// Remote object of type 6: the clients connected to the server. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CConnectionEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CConnectionEnum);

public:
  CConnectionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
