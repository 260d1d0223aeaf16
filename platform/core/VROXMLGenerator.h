#pragma once
// Remote object of type 34: a report being generated. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CXMLGenerator : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CXMLGenerator);

public:
  CXMLGenerator(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
