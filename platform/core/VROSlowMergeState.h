#pragma once
// Remote object of type 46: a slow merge in progress. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CSlowMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSlowMergeState);

public:
  CSlowMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
