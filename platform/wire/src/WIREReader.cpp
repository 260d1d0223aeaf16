/*
 * Reads wire values one after another from a block of bytes that it points to but does not own.
 * The getters go through Take, which does the bounds check and moves the position, so a short
 * input ends in EDecodeError rather than a read past the end. Strings and binary data carry a u16
 * byte count in front.
 */
#include "kolvex/wire/WIREReader.h"

#include <algorithm>
#include <string>

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX::WIRE {

CReader::CReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

const std::uint8_t* CReader::Take(std::size_t size, const char* what) {
  // Comparing with what remains avoids a sum that could overflow. On failure the position has not
  // moved. The pointer returned is into the caller's bytes, not a copy.
  if (size > Remaining()) {
    throw EDecodeError(std::string(what) + " needs " + std::to_string(size) + " bytes but only " +
                       std::to_string(Remaining()) + " are left at offset " + std::to_string(m_pos));
  }
  const std::uint8_t* p = m_data + m_pos;
  m_pos += size;
  return p;
}

bool CReader::GetBool() {
  const std::uint8_t b = *Take(1, "bool");
  if (b > 1) {
    throw EDecodeError("bool holds " + std::to_string(b) + " instead of 0 or 1");
  }
  return b == 1;
}

std::uint8_t CReader::GetU8() { return *Take(1, "u8"); }

std::uint16_t CReader::GetU16() { return LoadU16(Take(2, "u16")); }

std::uint32_t CReader::GetU32() { return LoadU32(Take(4, "u32")); }

std::string CReader::GetString() {
  const std::size_t count = GetU16();
  const std::uint8_t* p = Take(count, "string");
  if (!CUtf8::IsValid(p, count)) {
    // Take has already moved past the text, so count is subtracted to report where it starts.
    throw EDecodeError("string at offset " + std::to_string(m_pos - count) + " is not valid UTF-8");
  }
  return std::string(reinterpret_cast<const char*>(p), count);
}

TRaw20 CReader::GetRaw20(const char* what) {
  const std::uint8_t* p = Take(20, what);
  TRaw20 out;
  std::copy(p, p + out.size(), out.begin());
  return out;
}

TRaw20 CReader::GetIdentity() { return GetRaw20("identity"); }

TRaw20 CReader::GetSHA1() { return GetRaw20("SHA-1 digest"); }

std::vector<std::uint8_t> CReader::GetBinary() {
  const std::size_t count = GetU16();
  const std::uint8_t* p = Take(count, "binary data");
  return std::vector<std::uint8_t>(p, p + count);
}

CPropertySet CReader::GetProperties() { return CPropertySet::Decode(*this); }

void CReader::Rebind(const std::uint8_t* data, std::size_t size) {
  // The position carries over to the new block, so it must lie within it; being exactly at the end
  // is allowed and leaves nothing to read.
  if (m_pos > size) {
    throw EDecodeError("read position " + std::to_string(m_pos) + " is past the end of " +
                       std::to_string(size) + " bytes");
  }
  m_data = data;
  m_size = size;
}

}  // namespace KOLVEX::WIRE
