#pragma once
// One revision of a workspace file whose bytes the workspace keeps in its
// content store: a downloaded server revision (type 2) or a local one.

#include "VCMProperties.h"
#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TFileRevRecord : public TRecordBase
{
public:
  enum : uint8_t
  {
    TYPE_LOCAL = 1,
    TYPE_SERVER = 2
  };

  TFileRevRecord() = default;
  TFileRevRecord(const TFileRevRecord&) = default;
  TFileRevRecord& operator=(const TFileRevRecord&) = default;
  ~TFileRevRecord() override = default;

  TFileRevRecord* Clone() const override { return new TFileRevRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TFileRevRecord* pRecord = dynamic_cast<const TFileRevRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t FileID = 0;
  // Which stream of the workspace database's stream table.
  uint32_t StreamKey = 0;
  uint32_t Revision = 0;
  uint8_t Type = TYPE_SERVER;
  uint32_t Time = 0;
  // The bytes' SHA-1, 40 hex digits: their key in the content store.
  VCM::CString SHA1;
  uint32_t Size = 0;
  VCM::CProperties Properties;
};

} // namespace VDB
} // namespace KOLVEX
