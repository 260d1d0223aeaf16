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
  // 0 project, 1 version, 2 feature, 3 task, 4 release, 5 project folder.
  uint32_t tType;
  // 0 when the item has no stream.
  uint32_t nStreamId;
  uint32_t nVersionId;
  VCM::CString strName;
  VCM::CString strDescription;

  // The texts the repository's node caches keep an item's changeset row
  // and its recent activity under: stable for the item, and apart from
  // each other.
  VCM::CString GetChangesetNodeKey() const { return VCM::CString(wxString::Format(L"c%u/%u", nId, nStreamId)); }
  VCM::CString GetProjectVersionNodeKey() const { return VCM::CString(wxString::Format(L"v%u/%u", nVersionId, nId)); }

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
