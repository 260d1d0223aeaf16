#pragma once

#include <cstdint>

namespace KOLVEX::SRV {

// The listening socket, bound to 127.0.0.1 only.
class CListener {
public:
  explicit CListener(std::uint16_t port);
  ~CListener();
  CListener(const CListener&) = delete;
  CListener& operator=(const CListener&) = delete;

  int Fd() const { return m_fd; }
  std::uint16_t Port() const { return m_port; }
  // A new non-blocking client socket, or -1 when none is waiting.
  int Accept();

private:
  int m_fd = -1;
  std::uint16_t m_port = 0;
};

}  // namespace KOLVEX::SRV
