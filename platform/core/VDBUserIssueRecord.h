#pragma once
// One of the user's issues on one registered connection and repository, as
// the local connection database keeps it; the workspace it is active in is
// the client's alone.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TUserIssueRecord : public TRecordBase
{
public:
  TUserIssueRecord() : ConnectionID(0), ReposID(0), IssueID(0), TypeID(0), StateID(0), UserID(0), Image(0), MappingID(0) {}
  TUserIssueRecord(const TUserIssueRecord&) = default;
  TUserIssueRecord& operator=(const TUserIssueRecord&) = default;
  ~TUserIssueRecord() override = default;

  TUserIssueRecord* Clone() const override { return new TUserIssueRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TUserIssueRecord* pRecord = dynamic_cast<const TUserIssueRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t ConnectionID;
  uint32_t ReposID;
  uint32_t IssueID;
  uint32_t TypeID;
  VCM::CString Ref;
  VCM::CString Description;
  uint32_t StateID;
  VCM::CString State;
  uint32_t UserID;
  VCM::CString UserName;
  uint32_t Image;
  uint32_t MappingID;
};

} // namespace VDB
} // namespace KOLVEX
