#pragma once
// Remote object of type 31: a merge in progress. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CMergeState);

public:
  CMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
