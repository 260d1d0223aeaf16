#pragma once
// The signals that ask the client to end (SIGTERM from a logout or a
// shutdown, SIGINT from a terminal, SIGHUP when the terminal goes) take the
// road File > Exit takes. The handler only writes the signal's number into
// a pipe; a thread of its own waits on the pipe and hands the request to the
// GUI thread, where the request runs between events.

#include <atomic>
#include <csignal>
#include <functional>
#include <memory>
#include <thread>

namespace KOLVEX {
namespace VWX {

class CExitSignals
{
public:
  // fnRequest runs on the GUI thread once per signal received.
  explicit CExitSignals(std::function<void()> fnRequest);
  // The signals get their earlier handlers back; a request still queued
  // for the GUI thread is dropped.
  ~CExitSignals();
  CExitSignals(const CExitSignals&) = delete;
  CExitSignals& operator=(const CExitSignals&) = delete;

  bool IsActive() const { return m_aPipe[1] >= 0; }

private:
  static void OnSignal(int nSignal);
  void Watch();
  void Deliver();

  static const int SIGNALS[3];
  std::function<void()> m_fnRequest;
  // Requests already queued for the GUI thread hold this: one that runs
  // after the object has gone finds it cleared.
  std::shared_ptr<std::atomic<CExitSignals*>> m_pOwner;
  int m_aPipe[2];
  struct sigaction m_aOld[3];
  std::thread m_tWatcher;
};

} // namespace VWX
} // namespace KOLVEX
