#pragma once
// One item of a changeset. Kept in lists that are only filled, read and
// emptied, so it has no comparison.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TChangeItem
{
  TChangeItem() : nChangeID(0), nID(0) {}

  // The changeset's number and ID text, then the item's number in it.
  uint32_t nChangeID;
  VCM::CString pszChangeID;
  uint32_t nID;
  VCM::CString strName;
  // The file or folder the item stands for; 0 when it names none.
  uint32_t nFileID = 0;
};

} // namespace VRO
} // namespace KOLVEX
