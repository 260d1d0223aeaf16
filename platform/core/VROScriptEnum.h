#pragma once
// Remote object of type 30: server scripts. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CScriptEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CScriptEnum);

public:
  CScriptEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
