#pragma once
// Base of every record of the local databases. Records are destroyed through
// it, so a table or an array of records always runs the record's own
// destructor.

namespace KOLVEX {
namespace VDB {

class TRecordBase
{
public:
  TRecordBase() = default;
  TRecordBase(const TRecordBase&) = default;
  TRecordBase& operator=(const TRecordBase&) = default;
  virtual ~TRecordBase() = default;
};

} // namespace VDB
} // namespace KOLVEX
