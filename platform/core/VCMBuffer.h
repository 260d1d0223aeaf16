#pragma once
// One message as it travels: the frame without its length field (check sum,
// handle, code, caller id, then the values). Values are read back with the
// typed Get operations in the order the typed Add operations wrote them; a
// read past the end or a malformed value raises EDecodeError.

#include "kolvex/wire/WIREMessage.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace VCM {

class CString;
class CIdentity;
class CBinaryData;
class CProperties;

class CBuffer
{
public:
  typedef uint8_t TDigest[20];

  CBuffer();

  void Reset();

  uint16_t GetMsgCode() const;
  void SetMsgCode(uint16_t nCode);
  uint16_t GetHandle() const;
  void SetHandle(uint16_t nHandle);
  uint32_t GetCallerID() const;
  void SetCallerID(uint32_t nCallerID);

  // Room for exactly nSize received bytes, all of which the caller writes
  // (a reused buffer still holds its last message); reading starts at the
  // first value.
  uint8_t* GetWritePtr(size_t nSize);
  const uint8_t* GetData() const { return m_oMessage.Data(); }
  size_t GetSize() const { return m_oMessage.Size(); }
  size_t GetCapacity() const { return m_oMessage.Capacity(); }
  // True when no value has been written: a header and nothing else.
  bool IsEmpty() const { return m_oMessage.Size() <= WIRE::CMessage::kHeaderSize; }

  void Add(bool bValue);
  void Add(uint8_t nValue);
  void Add(uint16_t nValue);
  void Add(uint32_t nValue);
  void Add(const CString& strValue);
  void Add(const CIdentity& identity);
  // As a data chunk (the whole message becomes the chunk) or as a counted
  // value among others.
  void Add(const CBinaryData& data, bool bAsChunk);
  void Add(const CProperties& properties);
  void AddSHA1(const TDigest& digest);

  void Get(bool& bValue);
  void Get(uint8_t& nValue);
  void Get(uint16_t& nValue);
  void Get(uint32_t& nValue);
  void Get(CString& strValue);
  void Get(CIdentity& identity);
  void Get(CBinaryData& data);
  void Get(CProperties& properties);
  void GetSHA1(TDigest& digest);
  // The data of a chunk message.
  void GetChunk(CBinaryData& data) const;

  // Values written or read by the wire library's own codecs (the records of
  // the server enumerations), their failures raised as the core's
  // EEncodeError and EDecodeError like those of every other value.
  void AddWire(const std::function<void(WIRE::CWriter&)>& write);
  void GetWire(const std::function<void(WIRE::CReader&)>& read);

  // The next of the values packed one after another, each a u16 count and
  // that many bytes (the records of a batch), read in place: while one of
  // these lives, its buffer reads as if it ended after those bytes, so that
  // a reader of one value reads them as if they came alone, and once it
  // ends the reading goes on after them, whatever was left unread. Copying
  // each record out of its batch first cost as much as a tenth of reading
  // it.
  class CCountedValue
  {
  public:
    explicit CCountedValue(CBuffer& buffer) : m_rBuffer(buffer), m_bWhole(buffer.m_oMessage.LimitToCounted()) {}
    ~CCountedValue()
    {
      if (m_bWhole)
        m_rBuffer.m_oMessage.EndReadLimit();
    }
    CCountedValue(const CCountedValue&) = delete;
    CCountedValue& operator=(const CCountedValue&) = delete;

    // False, with the rest of the buffer left unread, when fewer bytes are
    // left than the count says.
    bool IsWhole() const { return m_bWhole; }

  private:
    CBuffer& m_rBuffer;
    bool m_bWhole;
  };

  // Bytes of values not read yet.
  size_t GetUnreadSize();
  void RewindRead() { m_oMessage.Reader().Rewind(); }

  bool operator==(const CBuffer& other) const { return m_oMessage == other.m_oMessage; }
  bool operator!=(const CBuffer& other) const { return m_oMessage != other.m_oMessage; }

private:
  WIRE::CMessage m_oMessage;
};

} // namespace VCM
} // namespace KOLVEX
