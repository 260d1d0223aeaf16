#pragma once
// The server of a client-side fuzz target, played from the input: each call
// the client sends (a frame with a caller id) is answered at once with the
// next reply the input holds, addressed to the call's handle, code and
// caller id. The input is a sequence of pieces, each a kind byte, a
// big-endian u16 length and that many bytes: an even kind is the values of
// the next reply (status byte first), an odd kind whole frames the server
// sends unasked ahead of it (objects it announces, messages of its own).
// Once nothing is left to send, the server hangs up: a call that the input
// does not answer ends with the connection, never in a wait.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace FUZZ {

class CPlayedServer
{
public:
  CPlayedServer(const uint8_t* pData, size_t nSize) : m_pNext(pData), m_nLeft(nSize) {}

  // What the client wrote; whole call frames among it are answered.
  void FromClient(const uint8_t* pData, size_t nSize);
  // Up to nSize bytes for the client; 0 once the server hung up.
  size_t ToClient(uint8_t* pData, size_t nSize);

private:
  void Answer(const uint8_t* pMessage, size_t nSize);
  // The next piece of the input: false when there is none whole.
  bool NextPiece(uint8_t& nKind, const uint8_t*& pBytes, size_t& nSize);

  const uint8_t* m_pNext;
  size_t m_nLeft;
  std::vector<uint8_t> m_aFromClient;
  std::vector<uint8_t> m_aToClient;
  size_t m_nSent = 0;
};

} // namespace FUZZ
} // namespace KOLVEX
