#pragma once
// One of the user's tasks on one registered connection and repository, as
// the local connection database keeps it, with the workspace and local
// changeset the user works on it in (0 and 0 while it is linked to none).

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TUserTaskRecord : public TRecordBase
{
public:
  TUserTaskRecord() = default;
  TUserTaskRecord(const TUserTaskRecord&) = default;
  TUserTaskRecord& operator=(const TUserTaskRecord&) = default;
  ~TUserTaskRecord() override = default;

  TUserTaskRecord* Clone() const override { return new TUserTaskRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TUserTaskRecord* pRecord = dynamic_cast<const TUserTaskRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t ConnectionID = 0;
  uint32_t ReposID = 0;
  uint32_t StreamDataID = 0;
  uint32_t StreamID = 0;
  uint32_t State = 0;
  VCM::CString Name;
  uint32_t MappingID = 0;
  uint32_t ChangeID = 0;
};

} // namespace VDB
} // namespace KOLVEX
