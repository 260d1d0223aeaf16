#pragma once
// One local changeset of a workspace as its database keeps it: what the
// user changed here and has not submitted yet. The default changeset is
// made on first use and takes every change that names no other.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TChangeRecord : public TRecordBase
{
public:
  TChangeRecord() = default;
  TChangeRecord(const TChangeRecord&) = default;
  TChangeRecord& operator=(const TChangeRecord&) = default;
  ~TChangeRecord() override = default;

  TChangeRecord* Clone() const override { return new TChangeRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TChangeRecord* pRecord = dynamic_cast<const TChangeRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t ChangeID = 0;
  // The identifier text the callers name the changeset by.
  VCM::CString IDText;
  VCM::CString Description;
  bool IsDefault = false;
  // Made by a merge into the workspace rather than by the user's edits.
  bool IsMerge = false;
  // Seconds since 1970 of the changeset's making.
  uint32_t Time = 0;
  // Who made a changeset and where, and its stream: kept for changesets
  // that came from the server, empty (0) for the workspace's own.
  VCM::CString User;
  VCM::CString ClientName;
  uint32_t StreamID = 0;
};

} // namespace VDB
} // namespace KOLVEX
