/*
 * Collects the client's bytes until whole length-prefixed frames are there, answers calls from the
 * input, and queues the result for the client to read. FromClient fills the outgoing queue through
 * Answer and ToClient drains it, so a reply exists only after its call was written. The input is
 * read in place and has to outlive the object.
 */
#include "PlayedServer.h"

#include <algorithm>
#include <cstring>

namespace KOLVEX {
namespace FUZZ {

namespace {

constexpr size_t kLengthField = 2;
// Check sum, handle, code and caller id: what a call's message holds
// before its values.
constexpr size_t kCallHeader = 12;
constexpr uint16_t kReplyBit = 0x8000;
// A reply's values fit one frame with its header.
constexpr size_t kMaxValues = 0xFFFF - kCallHeader;

uint32_t Read32(const uint8_t* p)
{
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint16_t Read16(const uint8_t* p)
{
  return static_cast<uint16_t>(p[0] << 8 | p[1]);
}

void Put16(std::vector<uint8_t>& out, uint16_t n)
{
  out.push_back(static_cast<uint8_t>(n >> 8));
  out.push_back(static_cast<uint8_t>(n));
}

void Put32(std::vector<uint8_t>& out, uint32_t n)
{
  Put16(out, static_cast<uint16_t>(n >> 16));
  Put16(out, static_cast<uint16_t>(n));
}

} // namespace

void CPlayedServer::FromClient(const uint8_t* pData, size_t nSize)
{
  m_aFromClient.insert(m_aFromClient.end(), pData, pData + nSize);
  size_t nAt = 0;
  // With 20 bytes held and a first length of 12, one frame of 14 is answered; if the next length
  // is 12 too, the 6 bytes left wait for more.
  while (m_aFromClient.size() - nAt >= kLengthField)
  {
    const size_t nLength = Read16(&m_aFromClient[nAt]);
    if (m_aFromClient.size() - nAt - kLengthField < nLength)
      break;
    Answer(&m_aFromClient[nAt + kLengthField], nLength);
    nAt += kLengthField + nLength;
  }
  // Erased only after the loop, because Answer reads its message from this same buffer.
  m_aFromClient.erase(m_aFromClient.begin(), m_aFromClient.begin() + static_cast<std::ptrdiff_t>(nAt));
}

size_t CPlayedServer::ToClient(uint8_t* pData, size_t nSize)
{
  const size_t nTaken = std::min(nSize, m_aToClient.size() - m_nSent);
  if (nTaken == 0)
    return 0;
  std::memcpy(pData, m_aToClient.data() + m_nSent, nTaken);
  m_nSent += nTaken;
  if (m_nSent == m_aToClient.size())
  {
    m_aToClient.clear();
    m_nSent = 0;
  }
  return nTaken;
}

// One-way messages (caller id 0) and data chunks are taken without a word.
void CPlayedServer::Answer(const uint8_t* pMessage, size_t nSize)
{
  if (nSize < kCallHeader)
    return;
  const uint16_t nHandle = Read16(pMessage + 4);
  const uint16_t nCode = Read16(pMessage + 6);
  const uint32_t nCaller = Read32(pMessage + 8);
  if (nCaller == 0 || (nCode & kReplyBit) != 0)
    return;
  uint8_t nKind = 0;
  const uint8_t* pBytes = nullptr;
  size_t nBytes = 0;
  while (NextPiece(nKind, pBytes, nBytes))
  {
    if ((nKind & 1) != 0)
    {
      m_aToClient.insert(m_aToClient.end(), pBytes, pBytes + nBytes);
      continue;
    }
    // A piece may carry 65535 bytes, but 12 + 65523 already fills the u16 length; the rest is
    // dropped.
    nBytes = std::min(nBytes, kMaxValues);
    Put16(m_aToClient, static_cast<uint16_t>(kCallHeader + nBytes));
    Put32(m_aToClient, 0);
    Put16(m_aToClient, nHandle);
    Put16(m_aToClient, static_cast<uint16_t>(nCode | kReplyBit));
    Put32(m_aToClient, nCaller);
    m_aToClient.insert(m_aToClient.end(), pBytes, pBytes + nBytes);
    return;
  }
}

bool CPlayedServer::NextPiece(uint8_t& nKind, const uint8_t*& pBytes, size_t& nSize)
{
  if (m_nLeft < 3)
    return false;
  nKind = m_pNext[0];
  // A length past the end is cut: with 4 bytes left and a length of 9, the piece gets 1 byte and
  // nothing remains.
  nSize = std::min<size_t>(Read16(m_pNext + 1), m_nLeft - 3);
  pBytes = m_pNext + 3;
  m_pNext += 3 + nSize;
  m_nLeft -= 3 + nSize;
  return true;
}

} // namespace FUZZ
} // namespace KOLVEX
