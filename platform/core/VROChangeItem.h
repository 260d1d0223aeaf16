#pragma once
// One item of a changeset. Kept in lists that are only filled, read and
// emptied, so it has no comparison.

#include "VCMString.h"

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

  TChangeItem() : nChangeID(0), nID(0) {}

  // Whether the item names a file rather than a folder.
  bool IsFileType() const { return nType == TYPE_ADD || nType == TYPE_EDIT || nType == TYPE_DELETE; }

  // The changeset's number and ID text, then the item's number in it.
  uint32_t nChangeID;
  VCM::CString pszChangeID;
  uint32_t nID;
  // The item's path from the stream's root ("dir/a.txt").
  VCM::CString strName;
  // The file or folder the item stands for; 0 when it names none.
  uint32_t nFileID = 0;
  uint16_t nType = TYPE_EDIT;
};

} // namespace VRO
} // namespace KOLVEX
