#pragma once
// One message: its header fields and its value bytes.

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CBuffer
{
public:
  CBuffer() : m_nMsgCode(0), m_nHandle(0), m_nCallerID(0) {}

  uint16_t GetMsgCode() const { return m_nMsgCode; }
  void SetMsgCode(uint16_t nCode) { m_nMsgCode = nCode; }
  uint16_t GetHandle() const { return m_nHandle; }
  void SetHandle(uint16_t nHandle) { m_nHandle = nHandle; }
  uint32_t GetCallerID() const { return m_nCallerID; }
  void SetCallerID(uint32_t nCallerID) { m_nCallerID = nCallerID; }

  const std::vector<uint8_t>& GetBytes() const { return m_aBytes; }
  std::vector<uint8_t>& GetBytes() { return m_aBytes; }

  void Reset()
  {
    m_nMsgCode = 0;
    m_nHandle = 0;
    m_nCallerID = 0;
    m_aBytes.clear();
  }

private:
  uint16_t m_nMsgCode;
  uint16_t m_nHandle;
  uint32_t m_nCallerID;
  std::vector<uint8_t> m_aBytes;
};

} // namespace VCM
} // namespace KOLVEX
