#pragma once
// Remote object of type 22: issue views. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueViewEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueViewEnum);

public:
  CIssueViewEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
