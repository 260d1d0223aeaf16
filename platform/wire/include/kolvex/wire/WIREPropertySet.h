#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace KOLVEX::WIRE {

class CReader;
class CWriter;

// Values keyed by 16-bit numbers. The wire carries only a key, a length and
// bytes, so the type is in the reader's hands: the typed getters check the
// length (and UTF-8 for text) and throw EDecodeError when the peer sent
// something else. Keys are kept sorted, which gives the ascending order the
// encoding requires whatever order they were set in.
class CPropertySet {
public:
  void SetInt(std::uint16_t key, std::int32_t value);
  void SetU16(std::uint16_t key, std::uint16_t value);
  void SetText(std::uint16_t key, std::string_view utf8);
  void SetBool(std::uint16_t key, bool value);
  void SetRaw(std::uint16_t key, std::vector<std::uint8_t> bytes);

  bool Has(std::uint16_t key) const;
  std::int32_t GetInt(std::uint16_t key) const;
  std::uint16_t GetU16(std::uint16_t key) const;
  std::string GetText(std::uint16_t key) const;
  bool GetBool(std::uint16_t key) const;
  const std::vector<std::uint8_t>& GetRaw(std::uint16_t key) const;

  void Remove(std::uint16_t key);
  void Clear() { m_entries.clear(); }
  std::size_t Count() const { return m_entries.size(); }
  const std::map<std::uint16_t, std::vector<std::uint8_t>>& Entries() const { return m_entries; }

  void Encode(CWriter& writer) const;
  static CPropertySet Decode(CReader& reader);

  bool operator==(const CPropertySet& other) const { return m_entries == other.m_entries; }
  bool operator!=(const CPropertySet& other) const { return !(*this == other); }

private:
  const std::vector<std::uint8_t>& Sized(std::uint16_t key, std::size_t size, const char* type) const;

  std::map<std::uint16_t, std::vector<std::uint8_t>> m_entries;
};

}  // namespace KOLVEX::WIRE
