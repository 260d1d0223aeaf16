#pragma once
// One issue type the user works with on one registered connection, as the
// local connection database keeps it.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TUserIssueTypeRecord : public TRecordBase
{
public:
  TUserIssueTypeRecord() : ConnectionID(0), TypeID(0) {}
  TUserIssueTypeRecord(const TUserIssueTypeRecord&) = default;
  TUserIssueTypeRecord& operator=(const TUserIssueTypeRecord&) = default;
  ~TUserIssueTypeRecord() override = default;

  TUserIssueTypeRecord* Clone() const override { return new TUserIssueTypeRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TUserIssueTypeRecord* pRecord = dynamic_cast<const TUserIssueTypeRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t ConnectionID;
  uint32_t TypeID;
  VCM::CString TypeName;
};

} // namespace VDB
} // namespace KOLVEX
