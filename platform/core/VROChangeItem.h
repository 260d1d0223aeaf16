#pragma once
// One item of a changeset: submitted, shelved, under review, held by the
// server or local. Kept in lists that are only filled, read and emptied, so
// it has no comparison.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VCMTimestamp.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TChangeItem
{
  // What the item does, as the local change items say it.
  enum : uint16_t
  {
    TYPE_ADD = 0,
    TYPE_EDIT = 1,
    TYPE_ADD_FOLDER = 2,
    TYPE_DELETE = 3,
    TYPE_DELETE_FOLDER = 4
  };
  // The item's state, as dwLockFlags holds it.
  enum : uint32_t
  {
    LOCK_EXCLUSIVE = 1,
    LOCK_BEING_CHANGED = 2,
    LOCK_CHECKED_OUT = 4,
    LOCK_PENDING_REVIEW = 8,
    LOCK_SHELVED = 16,
    LOCK_CURRENT_CHANGE = 32,
    LOCK_OUT_OF_DATE = 64
  };

  // Whether the item names a file rather than a folder.
  bool IsFileType() const { return nType == TYPE_ADD || nType == TYPE_EDIT || nType == TYPE_DELETE; }

  // The changeset's number and ID text, then the item's number in it.
  uint32_t nChangeID = 0;
  VCM::CString pszChangeID;
  uint32_t nItem = 0;
  uint16_t nType = TYPE_EDIT;
  // The folder holding the item, and the file or folder the item stands
  // for (0 when it names none).
  uint32_t tFolderID = 0;
  uint32_t tFileID = 0;
  // The item's path from the stream's root ("dir/a.txt"); for a move the
  // path it had, with the path it moves to in pszRenamePath.
  VCM::CFilePath pszPath;
  VCM::CFilePath pszRenamePath;
  // The server's revisions before and after the change, and the
  // workspace's (0 for none).
  uint32_t nServerBaseRevision = 0;
  uint32_t nServerNewRevision = 0;
  uint32_t nLocalBaseRevision = 0;
  uint32_t nLocalNewRevision = 0;
  VCM::CTimestamp oTimestamp;
  VCM::CString pszMIMEType;
  bool bReinstate = false;
  bool bMerge = false;
  uint32_t dwLockFlags = 0;
};

} // namespace VRO
} // namespace KOLVEX
