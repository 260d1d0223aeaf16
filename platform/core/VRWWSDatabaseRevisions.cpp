// The workspace database's folder revisions, kept file revisions and
// statistics.

#include "VRWWSDatabase.h"

#include "VCMFilePath.h"
#include "VDBIterator.h"
#include "VRWGenFileRevParams.h"
#include "VRWPathRules.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceUpdater.h"

#include <fstream>
#include <vector>
#include <unistd.h>

namespace KOLVEX {
namespace VRW {

// The root comes from stream record 1; 0 means there is no such record.
uint32_t CWSDatabase::GetRootFolderID()
{
  VDB::TWSStreamRecord stream;
  return GetStreamRecord(1, stream) ? stream.RootFolderID : 0;
}

// The key fields are set before the lookup and stay set when nothing is found, so
// PutFolderRevision can fill in the same record and store it as a new row.
bool CWSDatabase::GetFolderRevRecord(uint32_t nFolderID, uint32_t nKey, uint32_t nRevision,
                                     VDB::TFolderRevRecord& record)
{
  record = VDB::TFolderRevRecord();
  record.FolderID = nFolderID;
  record.StreamKey = nKey;
  record.Revision = nRevision;
  VDB::CIterator<VDB::TFolderRevRecord> it(&m_folderRevisions, 0, nullptr);
  return it.GetEqual(&record, false);
}

// Records which child folders and files are marked deleted, under the stream key and revision the
// folder has now. A folder for which FindStreamInfo gives a negative result has no revision to
// store under and is skipped.
void CWSDatabase::PutFolderRevision(const VDB::TFolderRecord& folder)
{
  VDB::TWSStreamRecord stream;
  unsigned int nKey = 0;
  unsigned int nRevision = 0;
  if (!GetStreamRecord(1, stream) || folder.FindStreamInfo(stream, nKey, nRevision) < 0)
    return;
  VCM::CDirectoryData folders;
  {
    // Index 1 is filtered on its first field, the parent folder, so only direct children are
    // visited.
    VDB::CIterator<VDB::TFolderRecord> it(&m_folders, 1, nullptr);
    VDB::TFolderRecord child;
    child.nParentID = folder.nID;
    it.SetKeyFilter(&child, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&child, false); b; b = it.GetNext(&child, false))
      if (child.bDeleted)
        folders.AddItem(child.strName, child.nID);
  }
  VCM::CDirectoryData files;
  {
    VDB::CIterator<VDB::TFileRecord> it(&m_files, 1, nullptr);
    VDB::TFileRecord child;
    child.FolderID = folder.nID;
    it.SetKeyFilter(&child, 1, VDB::kftEqual);
    for (bool b = it.GetFirst(&child, false); b; b = it.GetNext(&child, false))
      if (child.Deleted)
        files.AddItem(child.Name, child.FileID);
  }
  VDB::TFolderRevRecord record;
  const bool bKnown = GetFolderRevRecord(folder.nID, nKey, nRevision, record);
  // An unchanged row is not written again, so running this over all folders a second time costs
  // reads but no updates.
  if (bKnown && record.GetDeletedFolders() == folders && record.GetDeletedFiles() == files)
    return;
  record.SetDeletedFolders(folders);
  record.SetDeletedFiles(files);
  Update(&m_folderRevisions, record);
}

void CWSDatabase::PutFolderRevisions()
{
  // The folders are copied out first, so PutFolderRevision, which walks the same table with an
  // iterator of its own, is not called in the middle of this walk.
  std::vector<VDB::TFolderRecord> aFolders;
  VDB::CIterator<VDB::TFolderRecord> it(&m_folders, 0, nullptr);
  VDB::TFolderRecord folder;
  for (bool b = it.GetFirst(&folder, false); b; b = it.GetNext(&folder, false))
    aFolders.push_back(folder);
  for (const VDB::TFolderRecord& each : aFolders)
    PutFolderRevision(each);
}

// Callers try the types in this order and stop at the first that serves them. The local stream
// gives local, then server; another stream key gives server alone.
std::vector<uint8_t> CWSDatabase::KeptTypes(uint32_t nStreamKey)
{
  // The last local revision first, when the workspace's changes count.
  std::vector<uint8_t> aTypes;
  if (nStreamKey == CGenFileRevParams::STREAM_LOCAL)
    aTypes.push_back(VDB::TFileRevRecord::TYPE_LOCAL);
  aTypes.push_back(VDB::TFileRevRecord::TYPE_SERVER);
  return aTypes;
}

// Writes the first kept type that has both a row and stored content. Revision 0 asks for the
// newest row of a type, so for the local stream the newest local one wins even over a server row
// with a higher number.
bool CWSDatabase::WriteKeptRevision(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision,
                                    const std::string& strTarget)
{
  for (uint8_t nType : KeptTypes(nStreamKey))
  {
    VDB::TFileRevRecord revision;
    bool bFound = false;
    VDB::CIterator<VDB::TFileRevRecord> it(&m_fileRevisions, 0, nullptr);
    revision.FileID = nFileID;
    revision.StreamKey = 1;
    revision.Revision = nRevision;
    revision.Type = nType;
    if (nRevision != 0)
      bFound = it.GetEqual(&revision, false);
    else
    {
      // The newest of that kind.
      VDB::TFileRevRecord row;
      row.FileID = nFileID;
      row.StreamKey = 1;
      it.SetKeyFilter(&row, 2, VDB::kftEqual);
      // The rows are not assumed to come in order: the highest number seen so far is held, so 3,
      // 7, 5 ends with 7. Testing bFound accepts the first match whatever its number.
      for (bool b = it.GetFirst(&row, false); b; b = it.GetNext(&row, false))
        if (row.Type == nType && (!bFound || row.Revision > revision.Revision))
        {
          revision = row;
          bFound = true;
        }
    }
    if (bFound && m_content.Has(revision.SHA1))
    {
      // The old name is removed so that the content goes to a new file instead of one an earlier
      // call may have left read-only. The result is returned as it is; a failed write does not
      // lead on to the next type.
      unlink(strTarget.c_str());
      return CWorkspaceUpdater::WriteStored(*this, revision.SHA1, strTarget);
    }
  }
  return false;
}

// Tries the kept revisions first and asks the workspace only when they give nothing. The output
// path is emptied at the start, so a refused name leaves it empty.
bool CWSDatabase::GetFileRevisionFile(const CGenFileRevParams& params, const VCM::CFilePath& path,
                                      VCM::CFilePath& out, const VCM::CFilePath& tempDir)
{
  out = VCM::CFilePath();
  const VCM::CString strName = path.GetLastItem();
  if (!CPathRules::IsSafeItem(strName) || Probe("GetFileRevisionFile"))
    return false;
  uint32_t nRevision = params.m_nRevision;
  VDB::TFileRecord file = params.m_file;
  VDB::CIterator<VDB::TFileRecord> it(&m_files, 0, nullptr);
  // The lookup replaces the caller's copy with the stored row when there is one. Without a row the
  // caller's file ID is still used, but its revision is not trusted as the current one.
  const bool bKnown = it.GetEqual(&file, false);
  const std::string strTarget = CPathRules::Join(tempDir.GeneratePath(L'/', true).ToUTF8String(), strName);
  if (WriteKeptRevision(file.FileID, params.m_nStreamKey, nRevision, strTarget))
  {
    out = VCM::CFilePath(VCM::CString::FromUTF8Strict(strTarget));
    return true;
  }
  // Revision 0 meant the newest kept one above, but the server needs a real number, so the file's
  // recorded revision takes its place. If that is 0 too, or the file has no row, the call fails.
  if (nRevision == 0 && bKnown)
    nRevision = file.Revision;
  if (m_pWorkspace == nullptr || nRevision == 0)
    return false;
  return m_pWorkspace->WriteRevisionFile(m_pWorkspace->GetStreamID(), file.FileID, nRevision, path, out, tempDir);
}

bool CWSDatabase::SaveStatistics(const VCM::CFilePath& path)
{
  // A relative path is written without a leading slash and so is resolved against the current
  // folder.
  std::ofstream out(path.GeneratePath(L'/', path.IsAbsolute()).ToUTF8String(), std::ios::trunc);
  if (!out)
    return false;
  out << "Workspace database " << GetPath().ToUTF8String() << "\n\nRows\n";
  // The record argument serves mainly to give the iterator its type. Each count walks the whole
  // table, so the time taken grows with the size of the database.
  auto count = [&](VDB::CTable* pTable, const char* pszName, auto record) {
    VDB::CIterator<decltype(record)> it(pTable, 0, nullptr);
    uint64_t nRows = 0;
    for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
      ++nRows;
    out << "  " << pszName << "\t" << nRows << "\n";
  };
  count(&m_files, "file", VDB::TFileRecord());
  count(&m_fileRevisions, "file_revision", VDB::TFileRevRecord());
  count(&m_folders, "folder", VDB::TFolderRecord());
  count(&m_folderRevisions, "folder_revision", VDB::TFolderRevRecord());
  count(&m_streams, "stream", VDB::TWSStreamRecord());
  count(&m_mime, "MIME", VDB::TMIMERecord());
  count(&m_ignorePatterns, "ignore_pattern", VDB::TIgnorePatternRecord());
  out << "\nStatements run on this connection\n";
  for (const auto& use : GetStatementUses())
    out << "  " << use.second << "\t" << use.first << "\n";
  // Flushing before the stream's state is returned makes a late write error count as failure.
  out.flush();
  return static_cast<bool>(out);
}

} // namespace VRW
} // namespace KOLVEX
