#pragma once
// The proxy of one registered server's connection, as the main window sees
// it: whether it is connected, and a refresh of what it holds. The requests
// to the server come with the proxy itself; until then a proxy holds no
// server object, so it is never connected and has nothing to refresh.

#include "VRWRefCounted.h"

namespace KOLVEX {
namespace VRM {

class CConnectionProxy : public VRW::CRefCounted
{
public:
  CConnectionProxy() {}
  CConnectionProxy(const CConnectionProxy&) = delete;
  CConnectionProxy& operator=(const CConnectionProxy&) = delete;

  // True when the proxy has a server object and its connection is up.
  virtual bool IsConnected() { return false; }
  // When connected, refreshes the server object and every repository view.
  virtual void Refresh() {}
};

} // namespace VRM
} // namespace KOLVEX
