#pragma once
// The records of a workspace listing's entries, as the node factory's
// getters take them, and the release of a listing.

#include "VROFile.h"
#include "VROFileEnum.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

inline VRO::TFile FileRecordOf(const VRO::CFileEnum::TEntry& entry)
{
  VRO::TFile file;
  file.nID = entry.nID;
  file.strName = entry.strName;
  file.nRevision = entry.nRevision;
  file.nHeadRevision = entry.nHeadRevision;
  file.nState = static_cast<uint16_t>(entry.nState);
  file.strLockedBy = entry.strUsedBy;
  file.strMIMEType = entry.strMIMEType;
  return file;
}

// A deleted file's or folder's record: its ID and name.
template <class TRecord>
TRecord DeletedRecordOf(const VRO::CFileEnum::TEntry& entry)
{
  TRecord record;
  record.nID = entry.nID;
  record.strName = entry.strName;
  return record;
}

// Releases the listing however its reader ends.
struct TFileEnumRelease
{
  ~TFileEnumRelease()
  {
    if (files.IsOk())
      files->Release();
  }
  VRW::TObjectInvokeRef<VRO::CFileEnum> files;
};

} // namespace VWX
} // namespace KOLVEX
