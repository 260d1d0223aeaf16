#pragma once
// Remote object of type 24: the server's event log. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CEventEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CEventEnum);

public:
  CEventEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
