#pragma once
// Remote object of type 20: the controls of issue forms. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFormCtrlEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFormCtrlEnum);

public:
  CIssueFormCtrlEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
