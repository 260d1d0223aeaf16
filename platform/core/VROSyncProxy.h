#pragma once
// Remote object of type 45: a stream synchronisation. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CSyncProxy : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSyncProxy);

public:
  CSyncProxy(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
