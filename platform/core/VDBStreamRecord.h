#pragma once
// A stream a local database names by its number (VDBStreamRecordTable.h),
// and what the core requires of a stream's or stream folder's name before
// it asks the server for one.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TStreamRecord : public TRecordBase
{
public:
  static constexpr size_t MAX_NAME_LENGTH = 255;

  TStreamRecord() = default;
  TStreamRecord(const TStreamRecord&) = default;
  TStreamRecord& operator=(const TStreamRecord&) = default;
  ~TStreamRecord() override = default;

  TStreamRecord* Clone() const override { return new TStreamRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TStreamRecord* pRecord = dynamic_cast<const TStreamRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t StreamID = 0;
  VCM::CString Name;

  // Not empty, at most MAX_NAME_LENGTH characters, no blank at either end,
  // no control character and none of / \ : * ? " < > |, nor ` or ^: those
  // two separate a stream's path from a folder path and from a changeset in
  // the compare and history keys, so a name holding them would split there.
  static bool IsValidName(const VCM::CString& strName);
};

} // namespace VDB
} // namespace KOLVEX
