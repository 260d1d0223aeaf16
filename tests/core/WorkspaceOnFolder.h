#pragma once
// A workspace of one map, the stream's root on a local folder, made from
// its mapping record alone: its database opens in the folder's .kolvex.

#include "VDBMappingRecord.h"
#include "VRWWorkspace.h"

#include <string>

namespace KOLVEX {
namespace TEST {

inline VRW::CWorkspace* NewWorkspaceOnFolder(const std::string& strFolder)
{
  VDB::TMappingRecord record;
  record.MappingID = 1;
  VCM::CArray<VCM::CFilePath> aStreams, aLocals;
  aStreams.Add(VCM::CFilePath());
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  record.SetMultiPathEntries(aStreams, aLocals);
  VRW::CWorkspace* pWorkspace = new VRW::CWorkspace();
  pWorkspace->SetFromRecord(record);
  return pWorkspace;
}

} // namespace TEST
} // namespace KOLVEX
