#pragma once
// An attachment of an issue or of a stream-type item: its ID, its owner's
// ID, its name (a file name with extension) and the MIME type of one of
// the server's file types.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TIssueFile
{
  TIssueFile() : nId(0), nIssueId(0) {}

  uint32_t nId;
  uint32_t nIssueId;
  VCM::CString strName;
  VCM::CString strFileType;

  bool operator==(const TIssueFile& other) const
  {
    return nId == other.nId && nIssueId == other.nIssueId && strName == other.strName &&
           strFileType == other.strFileType;
  }
  bool operator!=(const TIssueFile& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
