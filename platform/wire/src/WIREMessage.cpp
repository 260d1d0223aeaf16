/*
 * Holds one message as a single byte vector, a fixed header followed by the body, and gives typed
 * access to both. Setters and Writer first grow the vector to a full header, while getters throw
 * when the field is not there. Reader covers only the body, cut short by m_readEnd while a counted
 * value is read. A data chunk uses a header of its own: SetChunk fills it and SealChunk then adds
 * the check sum.
 */
#include "kolvex/wire/WIREMessage.h"

#include <algorithm>
#include <string>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::WIRE {

CMessage::CMessage() : m_bytes(kHeaderSize, 0), m_reader(nullptr, 0) {}

void CMessage::Reset() {
  m_bytes.assign(kHeaderSize, 0);
  m_reader.Rewind();
  m_readEnd = kNoLimit;
}

std::uint8_t* CMessage::GetWritePtr(std::size_t size) {
  // A message reused for one received message after another keeps its
  // bytes: the caller writes every one of them, and zeroing them first cost
  // as much as the copy. Bytes that do not fit are not moved to a larger
  // block, which would copy them to be overwritten too.
  if (size > m_bytes.capacity()) {
    m_bytes.clear();
  }
  m_bytes.resize(size);
  m_reader.Rewind();
  m_readEnd = kNoLimit;
  return m_bytes.data();
}

// The data must not lie in this message, whose block GetWritePtr may release.
void CMessage::Assign(const std::uint8_t* data, std::size_t size) {
  std::copy(data, data + size, GetWritePtr(size));
}

void CMessage::Require(std::size_t size, const char* field) const {
  if (m_bytes.size() < size) {
    throw EDecodeError(std::string("message of ") + std::to_string(m_bytes.size()) +
                       " bytes has no " + field);
  }
}

void CMessage::EnsureHeader(std::size_t size) {
  if (m_bytes.size() < size) {
    m_bytes.resize(size, 0);
  }
}

std::uint32_t CMessage::GetChecksum() const {
  Require(4, "check sum");
  return LoadU32(m_bytes.data());
}

std::uint16_t CMessage::GetHandle() const {
  Require(kHandleOffset + 2, "handle");
  return LoadU16(m_bytes.data() + kHandleOffset);
}

std::uint16_t CMessage::GetCode() const {
  Require(kCodeOffset + 2, "message code");
  return LoadU16(m_bytes.data() + kCodeOffset);
}

std::uint32_t CMessage::GetCallerId() const {
  Require(kCallerIdOffset + 4, "caller id");
  return LoadU32(m_bytes.data() + kCallerIdOffset);
}

void CMessage::SetHandle(std::uint16_t handle) {
  EnsureHeader(kHeaderSize);
  StoreU16(m_bytes.data() + kHandleOffset, handle);
}

void CMessage::SetCode(std::uint16_t code) {
  EnsureHeader(kHeaderSize);
  StoreU16(m_bytes.data() + kCodeOffset, code);
}

void CMessage::SetCallerId(std::uint32_t callerId) {
  EnsureHeader(kHeaderSize);
  StoreU32(m_bytes.data() + kCallerIdOffset, callerId);
}

// The writer refers to m_bytes, so it must not outlive the message.
CWriter CMessage::Writer() {
  EnsureHeader(kHeaderSize);
  return CWriter(m_bytes);
}

CReader& CMessage::Reader() {
  // Bound anew on each call, since writing may have moved the bytes. Without a full header there
  // is no body, and the reader gets nothing instead of a size below zero.
  if (m_bytes.size() < kHeaderSize) {
    m_reader.Rebind(m_bytes.data(), 0);
  } else {
    m_reader.Rebind(m_bytes.data() + kHeaderSize, std::min(m_bytes.size() - kHeaderSize, m_readEnd));
  }
  return m_reader;
}

bool CMessage::LimitToCounted() {
  CReader& reader = Reader();
  if (reader.Remaining() < sizeof(std::uint16_t)) {
    return false;
  }
  const std::size_t count = LoadU16(reader.Take(sizeof(std::uint16_t), "count"));
  if (reader.Remaining() < count) {
    return false;
  }
  // Counted from the body's start, as Position is: a count of 5 at position 0 is itself read up to
  // 2, so the limit becomes 7.
  m_readEnd = reader.Position() + count;
  return true;
}

// Skips what the caller left unread, so that the next read starts behind the counted value. Limits
// do not nest: this lifts the limit entirely.
void CMessage::EndReadLimit() {
  CReader& reader = Reader();
  reader.Take(reader.Remaining(), "the rest of a counted value");
  m_readEnd = kNoLimit;
}

void CMessage::SetChunk(const std::uint8_t* data, std::size_t size) {
  if (size > CFrame::kMaxChunkData) {
    throw EEncodeError("data chunk of " + std::to_string(size) + " bytes exceeds the limit of " +
                       std::to_string(CFrame::kMaxChunkData));
  }
  m_bytes.resize(kChunkHeaderSize + size);
  m_readEnd = kNoLimit;
  StoreU16(m_bytes.data() + kChunkCountOffset, static_cast<std::uint16_t>(size));
  if (size != 0) {
    std::copy(data, data + size, m_bytes.begin() + kChunkHeaderSize);
  }
  m_reader.Rewind();
}

const std::uint8_t* CMessage::GetChunk(std::size_t& size) const {
  Require(kChunkHeaderSize, "chunk count");
  size = LoadU16(m_bytes.data() + kChunkCountOffset);
  if (size != m_bytes.size() - kChunkHeaderSize) {
    throw EDecodeError("data chunk says " + std::to_string(size) + " bytes but holds " +
                       std::to_string(m_bytes.size() - kChunkHeaderSize));
  }
  return m_bytes.data() + kChunkHeaderSize;
}

void CMessage::SealChunk(bool peerNeedsChecksum) {
  std::size_t size = 0;
  // Called for its checks: it throws unless the count matches the bytes held.
  GetChunk(size);
  std::vector<std::uint8_t> frame = ToFrame();
  CFrame::WriteChunkHeader(frame.data(), GetHandle(), GetCode(), size, peerNeedsChecksum);
  // Only the check sum, right behind the length field, goes back. A later change to handle, code
  // or data makes it stale, so seal last.
  std::copy(frame.begin() + CFrame::kLengthFieldSize,
            frame.begin() + CFrame::kLengthFieldSize + 4, m_bytes.begin());
}

std::vector<std::uint8_t> CMessage::ToFrame() const {
  return CFrame::FromMessage(m_bytes.data(), m_bytes.size());
}

}  // namespace KOLVEX::WIRE
