#pragma once
// One repository that a connection's user may see, as the local
// user-repository table keeps it. Callers match these records by
// repository identifier themselves, so the record has no comparison.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TUserReposRecord : public TRecordBase
{
public:
  TUserReposRecord() : ConnectionID(0), ReposID(0), ReposFlags(0) {}
  TUserReposRecord(const TUserReposRecord&) = default;
  TUserReposRecord& operator=(const TUserReposRecord&) = default;
  ~TUserReposRecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  TUserReposRecord* Clone() const override { return new TUserReposRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TUserReposRecord* pRecord = dynamic_cast<const TUserReposRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t ConnectionID;
  uint32_t ReposID;
  VCM::CString ReposName;
  uint32_t ReposFlags;
};

} // namespace VDB
} // namespace KOLVEX
