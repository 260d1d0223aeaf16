#pragma once
// Base of every record of the local databases. Records are destroyed through
// it, so a table or an array of records always runs the record's own
// destructor. Every record class copies itself for the engine's callers:
// what a copy carries is the record's own rule (not always every field),
// which is why the engine moves rows member by member and never through
// these operations.

namespace KOLVEX {
namespace VDB {

class TRecordBase
{
public:
  TRecordBase() = default;
  TRecordBase(const TRecordBase&) = default;
  TRecordBase& operator=(const TRecordBase&) = default;
  virtual ~TRecordBase() = default;

  // A new heap copy made by the record's copy constructor; the caller owns it.
  virtual TRecordBase* Clone() const = 0;
  // Destroys a record made on the heap (as Clone makes it).
  virtual void Delete() = 0;
  // Assigns another record of the same class to this one.
  virtual void CopyFrom(const TRecordBase* pOther) = 0;
};

} // namespace VDB
} // namespace KOLVEX
