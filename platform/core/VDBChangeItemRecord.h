#pragma once
// The local database's record of one change item: one file or folder of a
// local changeset and what is being done to it.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TChangeItemRecord : public TRecordBase
{
  // What the item does to its file or folder.
  enum : uint32_t
  {
    TYPE_ADD = 0,
    TYPE_EDIT = 1,
    TYPE_ADD_FOLDER = 2,
    TYPE_DELETE = 3,
    TYPE_DELETE_FOLDER = 4
  };

  TChangeItemRecord() : nID(0) {}
  TChangeItemRecord(const TChangeItemRecord&) = default;
  TChangeItemRecord& operator=(const TChangeItemRecord&) = default;
  ~TChangeItemRecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  TChangeItemRecord* Clone() const override { return new TChangeItemRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TChangeItemRecord* pRecord = dynamic_cast<const TChangeItemRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t nID;
  // The item's workspace path when the change began ("dir/a.txt").
  VCM::CString strName;
  uint32_t nChangeID = 0;
  uint32_t nType = TYPE_EDIT;
  // The file's or folder's ID: the server's, or a local one from
  // 0x80000000 up for an item being added.
  uint32_t nItemID = 0;
  // Where a move takes the item; empty when it stays.
  VCM::CString strMovePath;
  bool bCheckedOut = false;
  // The server revision the change is based on.
  uint32_t nBaseRevision = 0;
  // The last local revision (0: none) and its snapshot on disk.
  uint32_t nLocalRevision = 0;
  VCM::CString strLocalSHA1;
  uint32_t nLocalSize = 0;
  uint32_t nLocalTime = 0;
  // An update found the server's head newer than the base, in that
  // submitted changeset.
  bool bConflict = false;
  uint32_t nPendingChangeID = 0;
  // The last local revision's file on disk in full (VRW::CFileStamp's
  // stored form; empty in rows written before it was kept).
  VCM::CString strLocalStamp;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TChangeItemRecord& other) const
  {
    return nID == other.nID && strName == other.strName && nChangeID == other.nChangeID && nType == other.nType &&
           nItemID == other.nItemID && strMovePath == other.strMovePath && bCheckedOut == other.bCheckedOut &&
           nBaseRevision == other.nBaseRevision && nLocalRevision == other.nLocalRevision &&
           strLocalSHA1 == other.strLocalSHA1 && nLocalSize == other.nLocalSize && nLocalTime == other.nLocalTime &&
           bConflict == other.bConflict && nPendingChangeID == other.nPendingChangeID &&
           strLocalStamp == other.strLocalStamp;
  }
};

} // namespace VDB
} // namespace KOLVEX
