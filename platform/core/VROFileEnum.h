#pragma once
// Remote object of type 0: files of a folder. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileEnum);

public:
  CFileEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
