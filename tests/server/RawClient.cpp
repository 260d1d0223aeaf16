/*
 * Exchanges raw bytes with a server on the loopback address. A failed connect leaves m_fd at -1,
 * and then sends do nothing and reads come back empty. All reads go through ReadSome, which polls
 * up to a fixed deadline before a single recv.
 */
#include "RawClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace KOLVEX::SRV::TEST {

CRawClient::CRawClient(std::uint16_t port, int receiveBuffer) {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_fd >= 0 && receiveBuffer > 0) {
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

CRawClient::~CRawClient() {
  if (m_fd >= 0) {
    ::close(m_fd);
  }
}

void CRawClient::Send(const TBytes& bytes) {
  std::size_t sent = 0;
  while (m_fd >= 0 && sent < bytes.size()) {
    // send may take only a part, hence the loop. MSG_NOSIGNAL makes a closed peer an error here
    // instead of a SIGPIPE that would end the process.
    const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      return;
    }
    sent += static_cast<std::size_t>(n);
  }
}

bool CRawClient::ReadSome(TBytes& out, std::size_t most, std::chrono::steady_clock::time_point deadline,
                          bool& eof) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (m_fd < 0 || left.count() <= 0) {
    return false;
  }
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
    return false;
  }
  std::uint8_t buffer[4096];
  // Takes no more than was asked for, so bytes of the next frame stay in the socket for the next
  // read.
  const ssize_t n = ::recv(m_fd, buffer, std::min(most, sizeof buffer), 0);
  // An error such as a reset sets eof as well; a time-out leaves it alone.
  if (n <= 0) {
    eof = true;
    return false;
  }
  out.insert(out.end(), buffer, buffer + n);
  return true;
}

TBytes CRawClient::Read(std::size_t size, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  TBytes out;
  bool eof = false;
  while (out.size() < size && ReadSome(out, size - out.size(), deadline, eof)) {
  }
  return out;
}

TBytes CRawClient::ReadFrame(std::chrono::milliseconds timeout) {
  TBytes frame = Read(2, timeout);
  if (frame.size() == 2) {
    // The length is big-endian and leaves out its own two bytes: 0x01 0x02 means 258 more. The
    // time-out starts afresh here, so a frame may take twice as long.
    const TBytes rest = Read(static_cast<std::size_t>(frame[0] << 8 | frame[1]), timeout);
    frame.insert(frame.end(), rest.begin(), rest.end());
  }
  return frame;
}

TBytes CRawClient::ReadToEof(bool& eof, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  TBytes out;
  eof = false;
  while (ReadSome(out, 4096, deadline, eof)) {
  }
  return out;
}

void CRawClient::ShutdownWrite() {
  if (m_fd >= 0) {
    ::shutdown(m_fd, SHUT_WR);
  }
}

}  // namespace KOLVEX::SRV::TEST
