#pragma once
// Remote object of type 21: the history of an issue. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueHistoryEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueHistoryEnum);

public:
  CIssueHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
