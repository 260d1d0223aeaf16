#pragma once
// A server played by the test on 127.0.0.1, on a thread of its own: it
// greets with the details of a chosen version, lets any password in, and
// answers the calls a test gives handlers for, with the caller's id, which
// a scripted local server cannot echo. It records every frame it receives.

#include "HandshakeFixture.h"
#include "VCMBuffer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {

// A socket listening on a free port of 127.0.0.1.
int ListenOnLoopback(int nBacklog, uint16_t& nPort);

class CPeerServer
{
public:
  // Runs on the peer's thread with the request; sends what it likes.
  typedef std::function<void(CPeerServer&, const VCM::CBuffer&)> THandler;

  explicit CPeerServer(const TDetails& details = TDetails());
  ~CPeerServer();
  CPeerServer(const CPeerServer&) = delete;
  CPeerServer& operator=(const CPeerServer&) = delete;

  uint16_t Port() const { return m_nPort; }
  // Set before the client connects; a handler takes the place of the
  // built-in answer to its code.
  void On(uint16_t nCode, THandler fnHandler);
  // Sent right after the login has succeeded.
  void AfterLogin(const VCM::CBuffer& msg) { m_aAfterLogin.push_back(msg); }

  void Send(const VCM::CBuffer& msg);
  // The reply to a call: its code with the reply bit, its caller id, the
  // status and what the test adds.
  static VCM::CBuffer ReplyTo(const VCM::CBuffer& request, uint8_t nStatus);
  void Close();

  std::vector<VCM::CBuffer> Received() const;
  std::vector<VCM::CBuffer> ReceivedWithCode(uint16_t nCode) const;
  int Accepted() const { return m_nAccepted.load(); }

private:
  void Run();
  void Serve(int nSocket);
  void Handle(const VCM::CBuffer& msg);

  int m_nListen = -1;
  int m_nClient = -1;
  uint16_t m_nPort = 0;
  TDetails m_tDetails;
  std::map<uint16_t, THandler> m_mapHandlers;
  std::vector<VCM::CBuffer> m_aAfterLogin;
  mutable std::mutex m_lock;
  std::vector<VCM::CBuffer> m_aReceived;
  std::mutex m_sendLock;
  std::atomic<bool> m_bStop{false};
  std::atomic<int> m_nAccepted{0};
  std::thread m_thread;
};

} // namespace TEST
} // namespace KOLVEX
