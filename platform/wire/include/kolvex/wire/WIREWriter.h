#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::WIRE {

class CPropertySet;

// Appends values in the wire encoding to a byte vector it does not own.
// Every Put either appends the whole value or throws EEncodeError and leaves
// the vector as it was, so a refused value never leaves half a field behind.
class CWriter {
public:
  explicit CWriter(std::vector<std::uint8_t>& out);

  // The fixed-width values are written here, big-endian, byte by byte: they
  // are most of what a long list encodes, a call per value costs more than
  // the value, and so does a ranged insert of two or four bytes.
  void PutBool(bool value) { m_out.push_back(value ? 1 : 0); }
  void PutU8(std::uint8_t value) { m_out.push_back(value); }
  void PutU16(std::uint16_t value) {
    m_out.push_back(static_cast<std::uint8_t>(value >> 8));
    m_out.push_back(static_cast<std::uint8_t>(value));
  }
  void PutU32(std::uint32_t value) {
    PutU16(static_cast<std::uint16_t>(value >> 16));
    PutU16(static_cast<std::uint16_t>(value));
  }
  // UTF-8 text behind a 16-bit byte count.
  void PutString(std::string_view utf8);
  // Throws EEncodeError for a text PutString would refuse: for a caller
  // that writes the count and bytes itself.
  static void CheckString(std::string_view utf8);
  void PutIdentity(const TRaw20& identity);
  void PutSHA1(const TRaw20& digest);
  // Counted bytes: 16-bit count, then the bytes.
  void PutBinary(const std::uint8_t* data, std::size_t size);
  void PutProperties(const CPropertySet& properties);
  // Bytes appended unchanged, no count.
  void PutRaw(const std::uint8_t* data, std::size_t size);

  // How many bytes the output holds, and back to such a count: a value
  // refused half-way leaves nothing of itself behind.
  std::size_t Size() const { return m_out.size(); }
  // Room for more bytes at once, for a caller who knows a large value's
  // size: the output then grows once instead of doubling its way there.
  void Reserve(std::size_t more) { m_out.reserve(m_out.size() + more); }
  void Truncate(std::size_t size) { m_out.resize(size); }

private:
  static void CheckCount(std::size_t size, const char* what);

  std::vector<std::uint8_t>& m_out;
};

}  // namespace KOLVEX::WIRE
