#pragma once
// What the fake client side tells about connection events, as the client
// tells its command workers.

namespace KOLVEX {

namespace VRM {
class CConnection;
} // namespace VRM

namespace TEST {

class IFakeCommandWorker
{
public:
  IFakeCommandWorker() {}
  IFakeCommandWorker(const IFakeCommandWorker&) = delete;
  IFakeCommandWorker& operator=(const IFakeCommandWorker&) = delete;
  virtual ~IFakeCommandWorker() {}

  // True from OnConnected or OnDataReceived asks for the connection's
  // pending writes to be flushed.
  virtual bool OnConnected(VRM::CConnection*) = 0;
  virtual bool OnDisconnected(VRM::CConnection*) = 0;
  virtual bool OnDataReceived(VRM::CConnection*) = 0;
  virtual bool OnDataSent(VRM::CConnection*) = 0;
};

} // namespace TEST
} // namespace KOLVEX
