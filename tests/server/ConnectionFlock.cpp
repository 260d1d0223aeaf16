/*
 * Opens many loopback TCP connections and notes for each when it was made and when its end was
 * seen. Three vectors run in parallel, so index i means the same connection in all of them, and
 * they grow and empty together. Connect fills them, WaitForEnds stamps the ends, and EndedSooner
 * compares the stamps afterwards.
 */
#include "ConnectionFlock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace KOLVEX::SRV::TEST {

CConnectionFlock::~CConnectionFlock() { CloseAll(); }

void CConnectionFlock::CloseAll() {
  for (int fd : m_fds) {
    if (fd >= 0) {
      ::close(fd);
    }
  }
  m_fds.clear();
  m_connected.clear();
  m_ended.clear();
}

bool CConnectionFlock::Connect(std::uint16_t port, std::size_t count) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (std::size_t i = 0; i < count; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
      return false;
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      return false;
    }
    // Only a connected socket is recorded; after a failure the earlier ones stay open until
    // CloseAll.
    m_fds.push_back(fd);
    m_connected.push_back(TClock::now());
    m_ended.emplace_back();
  }
  return true;
}

std::size_t CConnectionFlock::WaitForEnds(TClock::time_point deadline) {
  for (;;) {
    std::vector<pollfd> open;
    std::vector<std::size_t> index;
    for (std::size_t i = 0; i < m_fds.size(); ++i) {
      if (!m_ended[i]) {
        open.push_back({m_fds[i], POLLIN, 0});
        index.push_back(i);
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (open.empty() || left <= 0) {
      return open.size();
    }
    // Waits at most 100 ms at a time; a time-out or an interrupted poll goes round and checks the
    // deadline again.
    if (::poll(open.data(), open.size(), static_cast<int>(std::min<long long>(left, 100))) <= 0) {
      continue;
    }
    const TClock::time_point now = TClock::now();
    for (std::size_t k = 0; k < open.size(); ++k) {
      if (open[k].revents == 0) {
        continue;
      }
      char buffer[512];
      const ssize_t n = ::recv(open[k].fd, buffer, sizeof buffer, MSG_DONTWAIT);
      // Bytes that arrive are dropped. Zero is an orderly close, and an error such as a reset
      // counts as an end too.
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
        m_ended[index[k]] = now;
      }
    }
  }
}

std::size_t CConnectionFlock::EndedSooner(TClock::duration than) const {
  std::size_t count = 0;
  for (std::size_t i = 0; i < m_fds.size(); ++i) {
    // Connections still open are not counted. With 2 s, an end after 1.5 s counts and one after
    // exactly 2 s does not.
    count += m_ended[i] && *m_ended[i] - m_connected[i] < than ? 1 : 0;
  }
  return count;
}

}  // namespace KOLVEX::SRV::TEST
