/*
 * Fills files with seeded pseudo-random bytes and copies a file through TCP inside one process,
 * both in pieces of at most 64 KiB, so memory use does not grow with file size. In the copy a
 * second thread reads and sends while the calling thread receives and writes. The two meet only at
 * the socket, whose close by the sender ends the receive loop.
 */
#include "BenchLoopback.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace BENCH {

void WriteRandomFile(const std::string& strPath, size_t nSize, uint32_t nSeed)
{
  std::mt19937 generator(nSeed);
  std::vector<uint32_t> aSlice(1 << 14);
  const int nFd = open(strPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (size_t nDone = 0; nDone < nSize;)
  {
    for (uint32_t& n : aSlice)
      n = generator();
    // The last slice is cut to what remains: 100,000 bytes go out as 65,536 and then 34,464.
    const size_t nPart = std::min(nSize - nDone, aSlice.size() * sizeof(uint32_t));
    if (write(nFd, aSlice.data(), nPart) != static_cast<ssize_t>(nPart))
      break;
    nDone += nPart;
  }
  close(nFd);
}

void LoopbackCopy(const std::string& strSource, const std::string& strTarget)
{
  const int nListen = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t nLength = sizeof(address);
  bind(nListen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  // Listening before the thread starts lets its connect queue up even if accept has not been
  // reached.
  listen(nListen, 1);
  // Port 0 was bound, so the system chose a free one; this reads it back for the sender.
  getsockname(nListen, reinterpret_cast<sockaddr*>(&address), &nLength);
  std::thread sender([&]() {
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    connect(nSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    std::vector<char> aBuffer(65520);
    const int nFd = open(strSource.c_str(), O_RDONLY);
    ssize_t nRead = 0;
    // send may take only part of a piece, so the inner loop resumes at nSent.
    while ((nRead = read(nFd, aBuffer.data(), aBuffer.size())) > 0)
      for (ssize_t nSent = 0; nSent < nRead;)
        nSent += send(nSocket, aBuffer.data() + nSent, static_cast<size_t>(nRead - nSent), 0);
    close(nFd);
    close(nSocket);
  });
  const int nPeer = accept(nListen, nullptr, nullptr);
  std::vector<char> aBuffer(65520);
  const int nFd = open(strTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ssize_t nGot = 0;
  while ((nGot = recv(nPeer, aBuffer.data(), aBuffer.size(), 0)) > 0)
    if (write(nFd, aBuffer.data(), static_cast<size_t>(nGot)) != nGot)
      break;
  close(nFd);
  sender.join();
  close(nPeer);
  close(nListen);
}

} // namespace BENCH
} // namespace KOLVEX
