#pragma once
// Remote object of type 43: the history of a file. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileHistoryEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileHistoryEnum);

public:
  CFileHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
