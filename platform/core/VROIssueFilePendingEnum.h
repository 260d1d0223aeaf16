#pragma once
// Remote object of type 36: files pending on issues. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFilePendingEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFilePendingEnum);

public:
  CIssueFilePendingEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
