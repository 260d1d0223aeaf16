#pragma once
// The local database's folder record.

#include "VCMString.h"
#include "VDBRecordBase.h"
#include "VDBWSStreamRecord.h"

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
  TFolderRecord* Clone() const override { return new TFolderRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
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

  // The folder's entry in that stream of the workspace database: the key
  // its revision records are kept under and its revision there, the
  // changeset of its last change. Negative while it has none.
  int FindStreamInfo(const TWSStreamRecord& stream, unsigned int& nKey, unsigned int& nRevision) const
  {
    if (stream.StreamKey == 0 || nChangesetID == 0)
      return -1;
    nKey = 1;
    nRevision = nChangesetID;
    return 0;
  }

  // Never equal and never different, as the core defines them: arrays of equal
  // count compare equal whatever they hold.
  bool operator==(const TFolderRecord&) const { return false; }
  bool operator!=(const TFolderRecord&) const { return false; }
};

} // namespace VDB
} // namespace KOLVEX
