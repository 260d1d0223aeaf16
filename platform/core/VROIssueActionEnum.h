#pragma once
// Remote object of type 17: issue actions. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueActionEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueActionEnum);

public:
  CIssueActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
