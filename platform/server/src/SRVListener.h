#pragma once

#include <cstdint>

namespace KOLVEX::SRV {

// The listening socket, bound to 127.0.0.1 only, and one spare descriptor
// kept for the moment the process runs out of them: a connection that
// cannot be accepted would stay queued and keep the listener readable, so
// the spare makes room to take it off the queue and close it.
class CListener {
public:
  CListener(std::uint16_t port, int backlog);
  ~CListener();
  CListener(const CListener&) = delete;
  CListener& operator=(const CListener&) = delete;

  int Fd() const { return m_fd; }
  std::uint16_t Port() const { return m_port; }
  // A new non-blocking client socket that sends without delay, or -1 with
  // errno set (EAGAIN when none is waiting).
  int Accept();
  // Out of descriptors: closes the spare, accepts and closes the next
  // connection, and opens the spare again. False when no connection could
  // be taken off the queue, with errno telling why (EAGAIN: none was
  // queued).
  bool Shed();

private:
  void OpenSpare();

  int m_fd = -1;
  int m_spare = -1;
  std::uint16_t m_port = 0;
};

}  // namespace KOLVEX::SRV
