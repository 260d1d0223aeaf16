#pragma once
// Remote object of type 9: the revisions of a file. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileRevnEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileRevnEnum);

public:
  CFileRevnEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
