#pragma once
// The local database's folder record.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TFolderRecord : public TRecordBase
{
  TFolderRecord() : nID(0) {}
  TFolderRecord(const TFolderRecord&) = default;
  TFolderRecord& operator=(const TFolderRecord&) = default;
  ~TFolderRecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  virtual TFolderRecord* Clone() const { return new TFolderRecord(*this); }
  virtual void Delete() { delete this; }
  virtual void CopyFrom(const TRecordBase* pOther)
  {
    const TFolderRecord* pRecord = dynamic_cast<const TFolderRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t nID;
  VCM::CString strName;
  // 0 for the workspace's root folder.
  uint32_t nParentID = 0;
  bool bDeleted = false;
  uint32_t nChangesetID = 0;

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFolderRecord&) const { return false; }
  bool operator!=(const TFolderRecord&) const { return false; }
};

} // namespace VDB
} // namespace KOLVEX
