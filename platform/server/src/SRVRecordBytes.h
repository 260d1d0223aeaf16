#pragma once

#include "SRVRecordSource.h"
#include "SRVStatement.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV {

// A record's values in the shared codec's encoding.
template <class TRecord>
TBytes RecordBytes(const TRecord& record) {
  TBytes bytes;
  WIRE::CWriter writer(bytes);
  if (!WIRE::CRecordCodec::Put(writer, record)) {
    throw EStoreError("a record with more than 65535 ids cannot be sent");
  }
  return bytes;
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
