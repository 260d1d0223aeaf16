#pragma once
// One task of the user's, as the server lists the user's work: the project
// item it is, its name and where it stands.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TTaskRecord
{
  TTaskRecord() : nStreamDataId(0), nStreamId(0), nState(0) {}

  // The project item of the task: the key the user's task rows go by.
  uint32_t nStreamDataId;
  // The stream the task is worked on in, 0 for none.
  uint32_t nStreamId;
  uint32_t nState;
  VCM::CString strName;

  bool operator==(const TTaskRecord& other) const
  {
    return nStreamDataId == other.nStreamDataId && nStreamId == other.nStreamId && nState == other.nState &&
           strName == other.strName;
  }
  bool operator!=(const TTaskRecord& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
