/*
 * Translates between the core's types and the wire message that holds the bytes. Values are
 * written inside Encode and read inside Decode, which turn the wire library's errors into the
 * core's. The reads share the message's one reader, so each goes on where the one before stopped.
 */
#include "VCMBuffer.h"

#include "VCMBinaryData.h"
#include "VCMDecodeError.h"
#include "VCMEncodeError.h"
#include "VCMIdentity.h"
#include "VCMProperties.h"
#include "VCMString.h"

#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREPropertySet.h"

#include <cstring>

namespace KOLVEX {
namespace VCM {

namespace {

CString ReasonOf(const std::exception& error)
{
  return CString(wxString::FromUTF8(error.what()));
}

// Wire failures become core exceptions, which every caller already handles.
template <class TFunction>
auto Decode(TFunction function) -> decltype(function())
{
  // Just the wire library's decode error is translated; another exception, such as std::bad_alloc,
  // passes through unchanged.
  try
  {
    return function();
  }
  catch (const WIRE::EDecodeError& error)
  {
    throw EDecodeError(ReasonOf(error));
  }
}

template <class TFunction>
void Encode(TFunction function)
{
  // The counterpart of Decode for writes, which have no result to hand back.
  try
  {
    function();
  }
  catch (const WIRE::EEncodeError& error)
  {
    throw EEncodeError(ReasonOf(error));
  }
}

} // namespace

CBuffer::CBuffer() {}

void CBuffer::Reset()
{
  m_oMessage.Reset();
}

uint16_t CBuffer::GetMsgCode() const
{
  return Decode([this] { return m_oMessage.GetCode(); });
}

void CBuffer::SetMsgCode(uint16_t nCode)
{
  m_oMessage.SetCode(nCode);
}

uint16_t CBuffer::GetHandle() const
{
  return Decode([this] { return m_oMessage.GetHandle(); });
}

void CBuffer::SetHandle(uint16_t nHandle)
{
  m_oMessage.SetHandle(nHandle);
}

uint32_t CBuffer::GetCallerID() const
{
  return Decode([this] { return m_oMessage.GetCallerId(); });
}

void CBuffer::SetCallerID(uint32_t nCallerID)
{
  m_oMessage.SetCallerId(nCallerID);
}

uint8_t* CBuffer::GetWritePtr(size_t nSize)
{
  return m_oMessage.GetWritePtr(nSize);
}

void CBuffer::Add(bool bValue)
{
  Encode([&] { m_oMessage.Writer().PutBool(bValue); });
}

void CBuffer::Add(uint8_t nValue)
{
  Encode([&] { m_oMessage.Writer().PutU8(nValue); });
}

void CBuffer::Add(uint16_t nValue)
{
  Encode([&] { m_oMessage.Writer().PutU16(nValue); });
}

void CBuffer::Add(uint32_t nValue)
{
  Encode([&] { m_oMessage.Writer().PutU32(nValue); });
}

void CBuffer::Add(const CString& strValue)
{
  // Text travels as UTF-8, and Get for a string checks it strictly on the way back.
  Encode([&] { m_oMessage.Writer().PutString(strValue.ToUTF8String()); });
}

void CBuffer::Add(const CIdentity& identity)
{
  Encode([&] { m_oMessage.Writer().PutIdentity(identity.GetBytes()); });
}

void CBuffer::Add(const CBinaryData& data, bool bAsChunk)
{
  // A chunk is set on the message itself, while a counted value goes through the writer like its
  // neighbours.
  if (bAsChunk)
    Encode([&] { m_oMessage.SetChunk(data.GetData(), data.GetSize()); });
  else
    Encode([&] { m_oMessage.Writer().PutBinary(data.GetData(), data.GetSize()); });
}

void CBuffer::Add(const CProperties& properties)
{
  WIRE::CPropertySet set;
  // The values go over as raw bytes under their keys, so this code need not know the type of a
  // property.
  for (const auto& entry : properties.GetValues())
    set.SetRaw(entry.first, entry.second.Bytes());
  Encode([&] { m_oMessage.Writer().PutProperties(set); });
}

void CBuffer::AddSHA1(const TDigest& digest)
{
  WIRE::TRaw20 raw;
  // The array's size sets the length copied; TDigest has 20 bytes to give.
  std::memcpy(raw.data(), digest, raw.size());
  Encode([&] { m_oMessage.Writer().PutSHA1(raw); });
}

void CBuffer::AddWire(const std::function<void(WIRE::CWriter&)>& write)
{
  Encode([&] {
    // One writer serves the whole call. The caller's function runs inside Encode, so a failure
    // halfway through its own codec is translated as well.
    WIRE::CWriter writer = m_oMessage.Writer();
    write(writer);
  });
}

void CBuffer::GetWire(const std::function<void(WIRE::CReader&)>& read)
{
  // The function gets the message's own reader, not a copy, so what it consumes is behind the next
  // Get.
  Decode([&] { read(m_oMessage.Reader()); });
}

void CBuffer::Get(bool& bValue)
{
  // The target is assigned after Decode has returned, so a failed wire read leaves the caller's
  // value as it was. The other Get methods keep this order.
  bValue = Decode([this] { return m_oMessage.Reader().GetBool(); });
}

void CBuffer::Get(uint8_t& nValue)
{
  nValue = Decode([this] { return m_oMessage.Reader().GetU8(); });
}

void CBuffer::Get(uint16_t& nValue)
{
  nValue = Decode([this] { return m_oMessage.Reader().GetU16(); });
}

void CBuffer::Get(uint32_t& nValue)
{
  nValue = Decode([this] { return m_oMessage.Reader().GetU32(); });
}

void CBuffer::Get(CString& strValue)
{
  std::string strUTF8 = Decode([this] { return m_oMessage.Reader().GetString(); });
  // The conversion happens outside Decode, which would not catch its error, so the failure is
  // turned into EDecodeError here.
  try
  {
    strValue = CString::FromUTF8Strict(strUTF8);
  }
  catch (const EBaseException&)
  {
    throw EDecodeError(CString(L"a text is not valid UTF-8"));
  }
}

void CBuffer::Get(CIdentity& identity)
{
  identity = CIdentity(Decode([this] { return m_oMessage.Reader().GetIdentity(); }));
}

void CBuffer::Get(CBinaryData& data)
{
  std::vector<uint8_t> aBytes = Decode([this] { return m_oMessage.Reader().GetBinary(); });
  data.Assign(aBytes.data(), aBytes.size());
}

void CBuffer::Get(CProperties& properties)
{
  WIRE::CPropertySet set = Decode([this] { return m_oMessage.Reader().GetProperties(); });
  // Cleared once the whole set has been decoded: the old values are replaced, not merged, and
  // survive a failed read.
  properties.Clear();
  for (const auto& entry : set.Entries())
    properties.SetRaw(entry.first, entry.second);
}

void CBuffer::GetSHA1(TDigest& digest)
{
  WIRE::TRaw20 raw = Decode([this] { return m_oMessage.Reader().GetSHA1(); });
  std::memcpy(digest, raw.data(), raw.size());
}

void CBuffer::GetChunk(CBinaryData& data) const
{
  size_t nSize = 0;
  const uint8_t* pData = Decode([&] { return m_oMessage.GetChunk(nSize); });
  // Assign copies the bytes, so the data stays valid when this buffer is reset or reused.
  data.Assign(pData, nSize);
}

size_t CBuffer::GetUnreadSize()
{
  return m_oMessage.Reader().Remaining();
}

} // namespace VCM
} // namespace KOLVEX
