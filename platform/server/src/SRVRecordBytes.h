#pragma once

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

// A record's values in the shared codec's encoding.
// Encoded in a buffer of the thread's own, kept between calls, so
// that each of the many records of a list is allocated once, at its size.
template <class TRecord>
TBytes RecordBytes(const TRecord& record) {
  thread_local TBytes scratch;
  scratch.clear();
  WIRE::CWriter writer(scratch);
  if (!WIRE::CRecordCodec::Put(writer, record)) {
    throw EStoreError("a record with more than 65535 ids cannot be sent");
  }
  return TBytes(scratch.begin(), scratch.end());
}

// The whole payload as one record; trailing bytes make it undecodable.
template <class TRecord>
TRecord ReadWhole(WIRE::CReader& reader) {
  TRecord record;
  WIRE::CRecordCodec::Get(reader, record);
  if (!reader.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the record");
  }
  return record;
}

}  // namespace KOLVEX::SRV
