#pragma once
// Remote object of type 39: an annotation in progress. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CAnnotateState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CAnnotateState);

public:
  CAnnotateState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
