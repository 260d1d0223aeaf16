#pragma once
// The local database's record of one change item.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TChangeItemRecord : public TRecordBase
{
  TChangeItemRecord() : nID(0) {}
  TChangeItemRecord(const TChangeItemRecord&) = default;
  TChangeItemRecord& operator=(const TChangeItemRecord&) = default;
  ~TChangeItemRecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  virtual TChangeItemRecord* Clone() const { return new TChangeItemRecord(*this); }
  virtual void Delete() { delete this; }
  virtual void CopyFrom(const TRecordBase* pOther)
  {
    const TChangeItemRecord* pRecord = dynamic_cast<const TChangeItemRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t nID;
  VCM::CString strName;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TChangeItemRecord& other) const { return nID == other.nID && strName == other.strName; }
};

} // namespace VDB
} // namespace KOLVEX
