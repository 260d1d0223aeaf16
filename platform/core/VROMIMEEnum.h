#pragma once
// Remote object of type 28: the server's file types. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CMIMEEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CMIMEEnum);

public:
  CMIMEEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
