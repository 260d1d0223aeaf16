/*
 * Appends strings, binary data and fixed-size values to a vector that the caller owns and that
 * must outlive the writer. Strings and binary data go behind a 16-bit byte count; identities and
 * digests have a fixed size and go without one. The size and UTF-8 checks come before the first
 * byte, so a refused value leaves the vector unchanged.
 */
#include "kolvex/wire/WIREWriter.h"

#include <string>

#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREPropertySet.h"
#include "kolvex/wire/WIREUtf8.h"

namespace KOLVEX::WIRE {

CWriter::CWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

void CWriter::CheckString(std::string_view utf8) {
  CheckCount(utf8.size(), "string");
  if (!CUtf8::IsValid(utf8.data(), utf8.size())) {
    throw EEncodeError("string to send is not valid UTF-8");
  }
}

void CWriter::PutString(std::string_view utf8) {
  CheckString(utf8);
  // CheckString has bounded the size, so the cast loses nothing.
  PutU16(static_cast<std::uint16_t>(utf8.size()));
  PutRaw(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
}

void CWriter::PutIdentity(const TRaw20& identity) { PutRaw(identity.data(), identity.size()); }

void CWriter::PutSHA1(const TRaw20& digest) { PutRaw(digest.data(), digest.size()); }

void CWriter::PutBinary(const std::uint8_t* data, std::size_t size) {
  CheckCount(size, "binary data");
  PutU16(static_cast<std::uint16_t>(size));
  PutRaw(data, size);
}

void CWriter::PutProperties(const CPropertySet& properties) {
  // Encoded aside first: a refusal half-way must not leave entries behind.
  std::vector<std::uint8_t> encoded;
  CWriter aside(encoded);
  properties.Encode(aside);
  PutRaw(encoded.data(), encoded.size());
}

void CWriter::PutRaw(const std::uint8_t* data, std::size_t size) {
  if (size != 0) {
    m_out.insert(m_out.end(), data, data + size);
  }
}

void CWriter::CheckCount(std::size_t size, const char* what) {
  // 65535 still passes; 65536 would be cast to a count of 0.
  if (size > 0xFFFF) {
    throw EEncodeError(std::string(what) + " of " + std::to_string(size) +
                       " bytes exceeds the 65535 a 16-bit count can carry");
  }
}

}  // namespace KOLVEX::WIRE
