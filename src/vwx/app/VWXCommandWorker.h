#pragma once
// A listener the application tells about connection events. Registered
// workers are kept in an intrusive list through the two links below, which
// only that list changes; a worker is in at most one list.

namespace KOLVEX {

namespace VRM {
class CConnection;
} // namespace VRM

namespace VWX {

class ICommandWorker
{
public:
  ICommandWorker() : m_pNext(nullptr), m_pPrev(nullptr) {}
  // A copy would share the original's place in the list.
  ICommandWorker(const ICommandWorker&) = delete;
  ICommandWorker& operator=(const ICommandWorker&) = delete;
  virtual ~ICommandWorker() {}

  // True from OnConnected or OnDataReceived asks the application to flush
  // the connection's pending writes; the other two answers are not used.
  virtual bool OnConnected(VRM::CConnection*) { return true; }
  virtual bool OnDisconnected(VRM::CConnection*) { return true; }
  virtual bool OnDataReceived(VRM::CConnection*) { return true; }
  virtual bool OnDataSent(VRM::CConnection*) { return true; }
  // The worker's turn in an idle pass of the GUI thread. True asks for more
  // idle passes and ends this pass's turn for the older workers.
  virtual bool OnAppIdle() { return false; }
  // At the application's end, before the servers' connections close: a
  // worker whose thread may still use them waits for that thread here.
  virtual void FinishBeforeConnectionsClose() {}

  ICommandWorker* m_pNext;
  ICommandWorker* m_pPrev;
};

} // namespace VWX
} // namespace KOLVEX
