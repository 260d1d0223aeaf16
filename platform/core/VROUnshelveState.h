#pragma once
// Remote object of type 38: an unshelve in progress. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CUnshelveState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CUnshelveState);

public:
  CUnshelveState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
