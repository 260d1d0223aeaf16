#pragma once
// One task of the user's, as the server lists the user's work: the project
// item it is, its name and where it stands, and the workspace and local
// changeset this client works on it in (0 and 0 for none).

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TTaskRecord
{
  TTaskRecord() : nStreamDataId(0), nStreamId(0), nState(0), nMappingId(0), nChangeId(0) {}

  // The project item of the task: the key the user's task rows go by.
  uint32_t nStreamDataId;
  // The stream the task is worked on in, 0 for none.
  uint32_t nStreamId;
  uint32_t nState;
  VCM::CString strName;
  uint32_t nMappingId;
  uint32_t nChangeId;

  bool operator==(const TTaskRecord& other) const
  {
    return nStreamDataId == other.nStreamDataId && nStreamId == other.nStreamId && nState == other.nState &&
           strName == other.strName && nMappingId == other.nMappingId && nChangeId == other.nChangeId;
  }
  bool operator!=(const TTaskRecord& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
