#pragma once

#include <cstddef>
#include <cstdint>

#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV {

class ISessionIo;

// The records of one enumeration's fetch answer, sent as they are added:
// one message 0 each, or, for a client whose fetch asked for batches, as
// many as fit one message 3, each a u16 count and its bytes. A message per
// record cost the client a routing and a dispatch per record, and the
// server a frame and a log line per record. A record too long for a batch
// goes alone as 0, so every record that went before still goes.
class CFetchAnswer {
public:
  static constexpr std::uint16_t kRecord = 0;
  static constexpr std::uint16_t kRecords = 3;
  // The bit of the fetch's flags (a u8 after its filter set) that asks for
  // batches; a fetch without the byte gets a message per record.
  static constexpr std::uint8_t kInBatches = 0x1;

  CFetchAnswer(ISessionIo& io, std::uint16_t handle, bool inBatches);

  // Whether a fetch's payload must hold its filter set: an issue
  // enumeration's selection came with the call that made it, so a fetch
  // of one may come with nothing at all.
  enum class EFilterSet { kRequired, kOptional };

  // Reads a fetch's whole payload, its filter set and then the flags, and
  // answers whether it asks for batches. Throws EDecodeError for a payload
  // cut short, an empty one where the filter set is required, and what
  // AsksForBatches refuses.
  static bool ReadFetch(WIRE::CReader& payload, EFilterSet filterSet);
  // True when the fetch's payload after its filter set asks for batches;
  // throws EDecodeError for flags this server does not know or bytes
  // after them, as a fetch it would answer otherwise than asked.
  static bool AsksForBatches(WIRE::CReader& afterFilter);

  void Add(const std::uint8_t* data, std::size_t size);
  // Sends the batch held so far: before the end, an error text or a
  // record that goes alone, so that the order stays the records' own.
  void Flush();

private:
  void SendAlone(const std::uint8_t* data, std::size_t size);

  ISessionIo& m_io;
  std::uint16_t m_handle;
  bool m_inBatches;
  WIRE::CMessage m_batch;
  std::size_t m_batchValues = 0;
};

}  // namespace KOLVEX::SRV
