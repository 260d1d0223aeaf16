#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::WIRE {

class CPropertySet;

// Reads values in the order they were written from bytes it does not own.
// Every count is checked against the bytes left before anything is copied or
// allocated, so a hostile count costs nothing but the EDecodeError.
class CReader {
public:
  CReader(const std::uint8_t* data, std::size_t size);

  bool GetBool();
  std::uint8_t GetU8();
  std::uint16_t GetU16();
  std::uint32_t GetU32();
  std::string GetString();
  TRaw20 GetIdentity();
  TRaw20 GetSHA1();
  std::vector<std::uint8_t> GetBinary();
  CPropertySet GetProperties();
  // Points at the next size bytes and steps over them.
  const std::uint8_t* Take(std::size_t size, const char* what);

  std::size_t Remaining() const { return m_size - m_pos; }
  bool AtEnd() const { return m_pos == m_size; }
  std::size_t Position() const { return m_pos; }
  // Follows the bytes to a new place (a buffer that grew), keeping the
  // position; throws when the position would fall outside.
  void Rebind(const std::uint8_t* data, std::size_t size);
  void Rewind() { m_pos = 0; }

private:
  TRaw20 GetRaw20(const char* what);

  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

}  // namespace KOLVEX::WIRE
