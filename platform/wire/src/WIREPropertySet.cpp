/*
 * Holds a set of values keyed by u16, each stored as its raw wire bytes, and converts the set to
 * and from its encoded form. The typed setters turn a value into bytes and the typed getters check
 * the size or content before turning them back, so a type mismatch shows up only on reading. No
 * type is stored or sent with an entry. Encode writes a u16 count and then key, length and bytes
 * for each entry; Decode expects the same layout with keys strictly ascending.
 */
#include "kolvex/wire/WIREPropertySet.h"

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREEncodeError.h"
#include "kolvex/wire/WIREReader.h"
#include "kolvex/wire/WIREUtf8.h"
#include "kolvex/wire/WIREWriter.h"

namespace KOLVEX::WIRE {

namespace {

constexpr std::size_t kEntryHeaderSize = 4;  // u16 key, u16 length

}  // namespace

void CPropertySet::SetInt(std::uint16_t key, std::int32_t value) {
  std::vector<std::uint8_t> b(4);
  StoreU32(b.data(), static_cast<std::uint32_t>(value));
  m_entries[key] = std::move(b);
}

void CPropertySet::SetU16(std::uint16_t key, std::uint16_t value) {
  std::vector<std::uint8_t> b(2);
  StoreU16(b.data(), value);
  m_entries[key] = std::move(b);
}

void CPropertySet::SetText(std::uint16_t key, std::string_view utf8) {
  if (!CUtf8::IsValid(utf8.data(), utf8.size())) {
    throw EEncodeError("property text is not valid UTF-8");
  }
  // An empty text becomes an entry of zero bytes, which Has still reports as present.
  SetRaw(key, std::vector<std::uint8_t>(utf8.begin(), utf8.end()));
}

void CPropertySet::SetBool(std::uint16_t key, bool value) {
  m_entries[key] = std::vector<std::uint8_t>{static_cast<std::uint8_t>(value ? 1 : 0)};
}

void CPropertySet::SetRaw(std::uint16_t key, std::vector<std::uint8_t> bytes) {
  // The length goes out as a u16, and Encode narrows it without another check, so this limit has
  // to hold here.
  if (bytes.size() > 0xFFFF) {
    throw EEncodeError("property " + std::to_string(key) + " holds more than 65535 bytes");
  }
  m_entries[key] = std::move(bytes);
}

bool CPropertySet::Has(std::uint16_t key) const { return m_entries.count(key) != 0; }

// The reference points into the stored entry: setting the key again changes what it shows, and
// removing the key ends it.
const std::vector<std::uint8_t>& CPropertySet::GetRaw(std::uint16_t key) const {
  const auto it = m_entries.find(key);
  if (it == m_entries.end()) {
    throw EDecodeError("property " + std::to_string(key) + " is missing");
  }
  return it->second;
}

// The size must match exactly: a value set with SetInt has 4 bytes, so GetU16 on its key throws
// instead of returning half of it.
const std::vector<std::uint8_t>& CPropertySet::Sized(std::uint16_t key, std::size_t size,
                                                     const char* type) const {
  const std::vector<std::uint8_t>& b = GetRaw(key);
  if (b.size() != size) {
    throw EDecodeError("property " + std::to_string(key) + " holds " + std::to_string(b.size()) +
                       " bytes, not the " + std::to_string(size) + " of " + type);
  }
  return b;
}

std::int32_t CPropertySet::GetInt(std::uint16_t key) const {
  return static_cast<std::int32_t>(LoadU32(Sized(key, 4, "an int").data()));
}

std::uint16_t CPropertySet::GetU16(std::uint16_t key) const {
  return LoadU16(Sized(key, 2, "a u16").data());
}

bool CPropertySet::GetBool(std::uint16_t key) const {
  const std::uint8_t b = Sized(key, 1, "a bool")[0];
  if (b > 1) {
    throw EDecodeError("property " + std::to_string(key) + " is a bool of value " + std::to_string(b));
  }
  return b == 1;
}

std::string CPropertySet::GetText(std::uint16_t key) const {
  const std::vector<std::uint8_t>& b = GetRaw(key);
  if (!CUtf8::IsValid(b.data(), b.size())) {
    throw EDecodeError("property " + std::to_string(key) + " is not valid UTF-8 text");
  }
  return std::string(b.begin(), b.end());
}

void CPropertySet::Remove(std::uint16_t key) { m_entries.erase(key); }

void CPropertySet::Encode(CWriter& writer) const {
  // There are 65536 possible u16 keys but the count field stops at 65535, so a set using all of
  // them cannot be sent.
  if (m_entries.size() > 0xFFFF) {
    throw EEncodeError("a property set holds at most 65535 entries");
  }
  writer.PutU16(static_cast<std::uint16_t>(m_entries.size()));
  for (const auto& [key, bytes] : m_entries) {
    writer.PutU16(key);
    writer.PutU16(static_cast<std::uint16_t>(bytes.size()));
    writer.PutRaw(bytes.data(), bytes.size());
  }
}

CPropertySet CPropertySet::Decode(CReader& reader) {
  const std::size_t count = reader.GetU16();
  // Every entry needs its 4 header bytes: a count the bytes cannot hold is
  // refused before the first entry is built.
  if (count * kEntryHeaderSize > reader.Remaining()) {
    throw EDecodeError("property set count " + std::to_string(count) + " needs at least " +
                       std::to_string(count * kEntryHeaderSize) + " bytes but only " +
                       std::to_string(reader.Remaining()) + " are left");
  }
  CPropertySet out;
  // Starting below zero lets key 0 come first. The comparison is strict, so a repeated key is
  // refused like one out of order: 3, 3 fails at the second 3.
  long previous = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t key = reader.GetU16();
    const std::size_t length = reader.GetU16();
    const std::uint8_t* p = reader.Take(length, "property value");
    if (static_cast<long>(key) <= previous) {
      throw EDecodeError("property set keys are not in ascending order at key " + std::to_string(key));
    }
    previous = key;
    // Keys arrive ascending, so the end is the right place for each insert.
    out.m_entries.emplace_hint(out.m_entries.end(), key, std::vector<std::uint8_t>(p, p + length));
  }
  return out;
}

}  // namespace KOLVEX::WIRE
