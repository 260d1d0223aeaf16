#pragma once
// A port on 127.0.0.1 that refuses every connection: a socket is bound to
// it and never listens. The socket stays open for the rest of the test
// program, so that no other process on the machine (a local server another
// test starts on port 0, say) can take the port meanwhile and answer the
// connect that is meant to fail.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace KOLVEX {
namespace TEST {

inline uint16_t ClosedPort()
{
  const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof(address);
  if (nSocket < 0 || ::bind(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(nSocket, reinterpret_cast<sockaddr*>(&address), &nLength) != 0)
  {
    if (nSocket >= 0)
      ::close(nSocket);
    return 0;
  }
  return ntohs(address.sin_port);
}

} // namespace TEST
} // namespace KOLVEX
