#pragma once
// Remote object of type 50: the history of stream data. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CStreamDataHistoryEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CStreamDataHistoryEnum);

public:
  CStreamDataHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
