#pragma once
// A project item: project, version, feature, task, release or folder.
// Polymorphic, so arrays destroy each slot through its own destructor.

#include "VCMString.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

struct TStreamData
{
  TStreamData() : nId(0), tType(0), nStreamId(0), nVersionId(0) {}
  TStreamData(const TStreamData&) = default;
  TStreamData& operator=(const TStreamData&) = default;
  virtual ~TStreamData() = default;

  uint32_t nId;
  // 0 project, 1 version, 2 feature, 3 task, 4 release.
  uint32_t tType;
  // 0 when the item has no stream.
  uint32_t nStreamId;
  uint32_t nVersionId;
  VCM::CString strName;
  VCM::CString strDescription;

  // The core's equality: every stored member, exactly, in order. Arrays
  // compare through its negation.
  bool operator==(const TStreamData& other) const
  {
    return nId == other.nId && tType == other.tType && nStreamId == other.nStreamId && nVersionId == other.nVersionId &&
           strName == other.strName && strDescription == other.strDescription;
  }
};

} // namespace VRO
} // namespace KOLVEX
