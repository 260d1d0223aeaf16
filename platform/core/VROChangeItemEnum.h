#pragma once
// Remote object of type 8: the items of a changeset. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeItemEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CChangeItemEnum);

public:
  CChangeItemEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
