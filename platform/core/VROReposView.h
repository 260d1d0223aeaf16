#pragma once
// Remote object of type 1: one repository as the server shows it to this client. The server creates it and addresses
// it by its handle; the requests it offers come with the views that use it.

#include "VRMMsgTarget.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CReposView : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CReposView);

public:
  CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRO
} // namespace KOLVEX
