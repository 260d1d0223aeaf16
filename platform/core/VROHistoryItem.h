#pragma once
// One entry of a file history: a revision of the file, or the stream the
// file came from or went on to.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct THistoryItem
{
  THistoryItem() : nKind(0), nStreamID(0), nFileID(0), nRevision(0) {}

  // 1 a revision, 2 the parent stream, 4 a child stream.
  uint32_t nKind;
  uint32_t nStreamID;
  // 0 when the entry is of the file the history was asked for.
  uint32_t nFileID;
  uint32_t nRevision;
  VCM::CString pszChangeID;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const THistoryItem& other) const
  {
    return nKind == other.nKind && nStreamID == other.nStreamID && nFileID == other.nFileID &&
           nRevision == other.nRevision && pszChangeID == other.pszChangeID;
  }
};

} // namespace VRO
} // namespace KOLVEX
