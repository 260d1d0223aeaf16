#pragma once
// Remote object of type 48: the changes along a merge path. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMergePathChangeEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CMergePathChangeEnum);

public:
  CMergePathChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
