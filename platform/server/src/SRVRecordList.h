#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SRVRecordSource.h"
#include "SRVStoreError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

// The encoded records of one listing, back to back in one buffer: a long
// list costs one growing allocation rather than one per record.
class CRecordList {
public:
  // Appends the record's values; a record the codec refuses leaves nothing
  // of itself behind.
  template <class TRecord>
  void Add(const TRecord& record) {
    WIRE::CWriter writer(m_bytes);
    const std::size_t start = writer.Size();
    if (!WIRE::CRecordCodec::Put(writer, record)) {
      writer.Truncate(start);
      throw EStoreError("a record with more than 65535 ids cannot be sent");
    }
    m_ends.push_back(m_bytes.size());
  }
  // Appends values already encoded.
  void AddBytes(const TBytes& values);

  std::size_t Size() const { return m_ends.size(); }
  const std::uint8_t* Data(std::size_t index) const { return m_bytes.data() + Start(index); }
  std::size_t Length(std::size_t index) const { return m_ends[index] - Start(index); }
  void Reserve(std::size_t records, std::size_t bytesEach);
  // The records one by one, for callers that keep them apart.
  std::vector<TBytes> Split() const;

private:
  std::size_t Start(std::size_t index) const { return index == 0 ? 0 : m_ends[index - 1]; }

  TBytes m_bytes;
  std::vector<std::size_t> m_ends;
};

}  // namespace KOLVEX::SRV
