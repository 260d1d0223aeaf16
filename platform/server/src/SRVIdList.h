#pragma once

#include <cstdint>
#include <vector>

#include "SRVRecordSource.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

// An id list as a column stores it: the wire's own encoding (u16 count,
// then u32 ids), so the store and the records agree on its bounds.
inline TBytes IdListBytes(const std::vector<std::uint32_t>& ids) {
  TBytes bytes;
  WIRE::CWriter writer(bytes);
  WIRE::CRecordCodec::PutIds(writer, ids);
  return bytes;
}

inline std::vector<std::uint32_t> IdListOf(const TBytes& bytes) {
  WIRE::CReader reader(bytes.data(), bytes.size());
  return bytes.empty() ? std::vector<std::uint32_t>() : WIRE::CRecordCodec::GetIds(reader);
}

}  // namespace KOLVEX::SRV
