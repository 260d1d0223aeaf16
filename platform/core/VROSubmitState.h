#pragma once
// Remote object of type 11: a submit in progress. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CSubmitState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSubmitState);

public:
  CSubmitState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
