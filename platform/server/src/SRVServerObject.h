#pragma once

#include <cstdint>

#include "SRVSessionIo.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

// A remote object the server announced to one client with 6(handle, type).
class IServerObject {
public:
  virtual ~IServerObject() = default;
  virtual std::uint8_t Type() const = 0;
  // Objects made for one query go when the client releases them (200, then
  // 7 from the server); connection-wide ones stay for the connection.
  virtual bool IsPerQuery() const = 0;
  virtual void OnMessage(ISessionIo& io, WIRE::CMessage& message) = 0;
};

}  // namespace KOLVEX::SRV
