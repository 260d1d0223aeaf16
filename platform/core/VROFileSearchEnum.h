#pragma once
// Remote object of type 55: the results of a file search. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CFileSearchEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CFileSearchEnum);

public:
  CFileSearchEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
