#pragma once
// Remote object of type 52: task and plug-in cross references. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CTaskPluginXRefEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CTaskPluginXRefEnum);

public:
  CTaskPluginXRefEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
