#pragma once
// A workspace of one map, the stream's root on a local folder, made from
// its mapping record alone: its database opens in the folder's .kolvex.
// With the records a test writes into that database before it lists.

#include "VDBFileRecord.h"
#include "VDBFolderRecord.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VDBWSStreamRecord.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace TEST {

// A database folder given keeps the database there instead.
inline VRW::CWorkspace* NewWorkspaceOnFolder(const std::string& strFolder,
                                             const std::string& strDBFolder = std::string())
{
  VDB::TMappingRecord record;
  record.MappingID = 1;
  VCM::CArray<VCM::CFilePath> aStreams, aLocals;
  aStreams.Add(VCM::CFilePath());
  aLocals.Add(VCM::CFilePath(wxString::FromUTF8(strFolder)));
  record.SetMultiPathEntries(aStreams, aLocals);
  if (!strDBFolder.empty())
  {
    record.DBInHome = true;
    record.DBFolder = VCM::CString::FromUTF8Strict(strDBFolder);
  }
  VRW::CWorkspace* pWorkspace = new VRW::CWorkspace();
  pWorkspace->SetFromRecord(record);
  return pWorkspace;
}

// The workspace's one stream, its root the folder of ID 1.
inline void PutRootStream(VRW::CWSDatabase& db)
{
  VDB::TWSStreamRecord stream;
  stream.StreamKey = 1;
  stream.RootFolderID = 1;
  db.PutStreamRecord(stream);
}

inline void AddFolderRecord(VRW::CWSDatabase& db, uint32_t nID, uint32_t nParent, const VCM::CString& strName)
{
  VDB::TFolderRecord folder;
  folder.nID = nID;
  folder.nParentID = nParent;
  folder.strName = strName;
  db.Add(db.GetFolderTable(), folder);
}

// The head revision the server last told of the file, written through the
// calling thread's connection.
inline void SetHeadRevision(VRW::CWSDatabase& db, uint32_t nFileID, uint32_t nHead)
{
  VDB::TFileRecord file;
  file.FileID = nFileID;
  VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
  ASSERT_TRUE(it.GetEqual(&file, false));
  file.HeadRevision = nHead;
  db.Update(db.GetFileTable(), file);
}

} // namespace TEST
} // namespace KOLVEX
