#pragma once
// The remote objects the server creates with the connection's message 6,
// by their type code.

#include <cstdint>

namespace KOLVEX {
namespace VRM {

class CMsgTarget;
class IConnectionProxyBase;

class CRemoteObjectFactory
{
public:
  // A new object of the class the type code names, not yet counted; null
  // for a code without a class.
  static CMsgTarget* Create(uint8_t nType, IConnectionProxyBase* pProxy, uint16_t nHandle);
};

} // namespace VRM
} // namespace KOLVEX
