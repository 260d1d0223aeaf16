#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace KOLVEX::SRV::TEST {

using TBytes = std::vector<std::uint8_t>;

// A plain TCP client on 127.0.0.1 that reads and writes bytes with bounded
// waits; every read gives up after its time-out with what it has.
class CRawClient {
public:
  static constexpr std::chrono::milliseconds kTimeout{5000};

  // A receive buffer of its own (bytes, 0 for the system's) is set before
  // the connect: set after it, the window the peer was offered at the
  // handshake outgrows the buffer, and the peer's segments are dropped.
  explicit CRawClient(std::uint16_t port, int receiveBuffer = 0);
  ~CRawClient();
  CRawClient(const CRawClient&) = delete;
  CRawClient& operator=(const CRawClient&) = delete;

  bool IsConnected() const { return m_fd >= 0; }
  int Fd() const { return m_fd; }
  void Send(const TBytes& bytes);
  // Exactly size bytes, or fewer when the time-out or the end came first.
  TBytes Read(std::size_t size, std::chrono::milliseconds timeout = kTimeout);
  // One frame: its length field and what follows.
  TBytes ReadFrame(std::chrono::milliseconds timeout = kTimeout);
  // Everything until the server closes; eof tells whether it did in time.
  TBytes ReadToEof(bool& eof, std::chrono::milliseconds timeout = kTimeout);
  void ShutdownWrite();

private:
  // Appends what one read brings; false at the end or on the time-out.
  bool ReadSome(TBytes& out, std::size_t most, std::chrono::steady_clock::time_point deadline, bool& eof);

  int m_fd = -1;
};

}  // namespace KOLVEX::SRV::TEST
