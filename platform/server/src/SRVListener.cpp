#include "SRVListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

namespace {

std::string Why(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

}  // namespace

CListener::CListener(std::uint16_t port, int backlog) {
  m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (m_fd < 0) {
    throw EStartupError(Why("cannot create the listening socket"));
  }
  const int on = 1;
  ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  if (::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_fd, backlog) != 0 ||
      ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
    const std::string why = Why(("cannot listen on 127.0.0.1:" + std::to_string(port)).c_str());
    ::close(m_fd);
    throw EStartupError(why);
  }
  m_port = ntohs(addr.sin_port);
  OpenSpare();
}

CListener::~CListener() {
  ::close(m_fd);
  if (m_spare >= 0) {
    ::close(m_spare);
  }
}

void CListener::OpenSpare() { m_spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

// The sessions gather what they send and write it in blocks: a short
// answer written while an earlier one waits for its acknowledgement would
// otherwise be held back until the peer's delayed acknowledgement comes,
// some 40 ms later.
int CListener::Accept() {
  const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd >= 0) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return fd;
}

bool CListener::Shed() {
  if (m_spare >= 0) {
    ::close(m_spare);
    m_spare = -1;
  }
  const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
  const int error = errno;
  if (fd >= 0) {
    ::close(fd);
  }
  OpenSpare();
  errno = error;  // the caller tells an empty queue from a failure by it
  return fd >= 0;
}

}  // namespace KOLVEX::SRV
