#pragma once
// The database of one workspace: its files, folders, the revisions whose
// bytes it keeps and its streams, in one SQLite file readable by its owner
// only. Every write through it honours the engine's fault switches, so
// that tests can make the n-th write fail as a full disk would.

#include "VDBChangeItemTable.h"
#include "VDBChangeTable.h"
#include "VDBDatabase.h"
#include "VDBFileOwnRevTable.h"
#include "VDBFileRevTable.h"
#include "VDBFileTable.h"
#include "VDBFolderRevTable.h"
#include "VDBFolderTable.h"
#include "VDBIgnorePatternTable.h"
#include "VDBMIMETable.h"
#include "VDBWSStreamTable.h"
#include "VRWContentStore.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {
class CFilePath;
}
namespace VDB {
class CTransaction;
template <class T>
class CIterator;
}
namespace VFH {
class CReadStream;
}
namespace VRW {

class CGenFileRevParams;
class CListingCache;
class CWorkspace;

class CWSDatabase : public VDB::CDatabase
{
public:
  CWSDatabase();
  // The workspace this connection serves, for revisions the store lacks.
  void SetWorkspace(CWorkspace* pWorkspace) { m_pWorkspace = pWorkspace; }

  // Opens the file, making it (0600) and its folder (0700) when missing;
  // throws EDatabaseError when it cannot.
  void OpenFile(const std::string& strPath);
  // A new workspace's database: its tables and its stream record written
  // in one transaction, so that a failure or a crash leaves a file without
  // tables rather than some of them, and the writes share one commit.
  void MakeFile(const std::string& strPath, VDB::TWSStreamRecord& stream);

  VDB::CFileTable* GetFileTable() { return &m_files; }
  VDB::CFileRevTable* GetFileRevTable() { return &m_fileRevisions; }
  // Each file's own revisions under stream key 2 (VDBFileOwnRevTable.h).
  VDB::CFileOwnRevTable* GetOwnRevTable() { return &m_ownRevisions; }
  VDB::CFolderTable* GetFolderTable() { return &m_folders; }
  VDB::CWSStreamTable* GetStreamTable() { return &m_streams; }
  // The local changesets and their items.
  VDB::CChangeTable* GetChangeTable() { return &m_changes; }
  VDB::CChangeItemTable* GetChangeItemTable() { return &m_changeItems; }
  VDB::CFolderRevTable* GetFolderRevTable() { return &m_folderRevisions; }
  VDB::CMIMETable* GetMIMETable() { return &m_mime; }
  VDB::CIgnorePatternTable* GetIgnorePatternTable() { return &m_ignorePatterns; }
  CContentStore& GetContentStore() { return m_content; }

  // Key 1 is the workspace's own stream as the server holds it, key 2 the
  // same stream with the workspace's local changes: until a local change
  // keeps a record of its own it answers key 1's values under key 2. False
  // when the database has no such record.
  bool GetStreamRecord(uint32_t nKey, VDB::TWSStreamRecord& record);
  void PutStreamRecord(const VDB::TWSStreamRecord& record);
  uint32_t GetRootFolderID();

  // The revision record of a folder: what it held deleted at the revision
  // its record names (TFolderRecord::FindStreamInfo). Written only when it
  // changed.
  bool GetFolderRevRecord(uint32_t nFolderID, uint32_t nKey, uint32_t nRevision, VDB::TFolderRevRecord& record);
  void PutFolderRevision(const VDB::TFolderRecord& folder);
  // The same for every folder, after an update changed items.
  void PutFolderRevisions();

  // File types. The record of that MIME type; a type the table lacks
  // answers a fresh record of that name (automatic encoding).
  VDB::TMIMERecord GetMIMERecordFromType(const VCM::CString& strType);
  void PutMIMERecord(const VDB::TMIMERecord& record);
  // The MIME type of a local file: the first type one of whose filters
  // matches the name, else text/plain or application/octet-stream by its
  // bytes (the first 8 KiB, or all with bReadWhole): binary when one is NUL
  // or more than nTolerance percent are control bytes other than tab, line
  // breaks, form feed and escape. Empty when the file cannot be read.
  VCM::CString GetMIMETypeOfFile(const VCM::CFilePath& path, bool bReadWhole, int nTolerance);

  // Whether a local file or folder, by its path below the workspace, is
  // ignored: the workspace's own folders and temporary files always are,
  // else a pattern of its kind matches its name (or its path, for a
  // pattern holding '/').
  bool ShouldFileBeIgnored(const VCM::CFilePath& path, bool bIsFolder);
  void AddIgnorePattern(const VCM::CString& strPattern, bool bForFolders);
  bool RemoveIgnorePattern(const VCM::CString& strPattern, bool bForFolders);

  // One kept revision written read-only into the temporary folder under the
  // path's last item: the last local revision (stream key 2), else the
  // downloaded one; a revision the store lacks is asked of the server
  // through the workspace. out receives the file; false with nothing
  // written when there is no such revision or its bytes cannot be had.
  bool GetFileRevisionFile(const CGenFileRevParams& params, const VCM::CFilePath& path, VCM::CFilePath& out,
                           const VCM::CFilePath& tempDir);
  // Writes the kept bytes of that file revision to the target read-only;
  // false when the store has none (nothing written).
  bool WriteKeptRevision(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision, const std::string& strTarget);

  // --- a file's own revisions (stream key 2) ---
  static constexpr uint16_t PROPERTY_SERVER_REVISION = 2;
  // The server's changeset that made the revision (0: none, made here or
  // not known), its number as the taken-in changesets keep it.
  static constexpr uint16_t PROPERTY_CHANGE_KEY = 3;
  // Appends the next own revision of the file: the bytes, time and origin
  // of the template row, property 2 the server revision they are (0: made
  // only here), property 3 the changeset that made them, the file type the
  // file record's. The record's OwnRevision moves to it; the caller writes
  // the file record.
  void AddOwnRevision(VDB::TFileRecord& file, const VDB::TFileRevRecord& bytes, uint32_t nServerRevision,
                      uint32_t nChangeKey = 0);
  // The same for a file the caller holds no record of: read and written
  // here. Nothing happens for a file the database lacks.
  void AddOwnRevisionOf(const VDB::TFileRevRecord& bytes, uint32_t nServerRevision);
  // Removes the newest own revisions made only here, down to the newest
  // one that is a server revision: what a revert of the file discards.
  // Rows below stay, so the list keeps no gap.
  void DropLocalOwnRevisions(uint32_t nFileID);
  bool GetOwnRevision(uint32_t nFileID, uint32_t nRevision, VDB::TFileRevRecord& record);
  // Whether the file's newest own revision is already that server
  // revision with those bytes: a get that writes it again adds no row.
  bool IsOwnHead(const VDB::TFileRecord& file, uint32_t nServerRevision, const VCM::CString& strSHA1);
  // The file's list again from its kept revisions, as for a database made
  // before it was kept; the file record is written.
  void BuildOwnRevisionsOf(VDB::TFileRecord& file);
  // The rows of a file that took a new ID (an added file submitted) go
  // with it; the record holds the new ID and its OwnRevision.
  void MoveOwnRevisions(uint32_t nFromID, VDB::TFileRecord& file);
  // A read stream on the bytes of that revision of the file (key 2: its
  // own revision of that number; key 1: the local revision of that number,
  // else the downloaded one), which the caller deletes; null when the row
  // or its bytes are missing. Nothing is asked of the server.
  VFH::CReadStream* GenerateFileRev(const CGenFileRevParams& params);

  // The statistics of this thread's connection as text: the rows of each
  // table and how often each statement ran. False when the file cannot be
  // written.
  bool SaveStatistics(const VCM::CFilePath& path);

  // The writes of the workspace's code. The table engine asks the fault
  // switches for each; the checks below serve the writes that go round it
  // (the content store's).
  template <class TRecord>
  void Add(VDB::CTable* pTable, TRecord& record);
  // New rows, known to be missing, in order.
  template <class TRecord>
  void AddAll(VDB::CTable* pTable, const std::vector<TRecord>& aRecords);
  template <class TRecord>
  void Update(VDB::CTable* pTable, TRecord& record);
  template <class TRecord>
  void Remove(VDB::CTable* pTable, TRecord& record);

  static void CheckAddFault(VDB::CTable* pTable);

  // Makes the local changeset of that identifier text the default one,
  // which takes every change that names no other, and clears the mark on
  // the others: in the caller's transaction when given, else in one of
  // its own. False, nothing changed, when no changeset has that text.
  bool SetClientDefaultChangeID(const VCM::CString& strIDText, VDB::CTransaction* pTransaction);
  // The name the workspace shows for the local changeset of that identifier
  // text: its identifier text as the change table keeps it; empty when no
  // local changeset has it.
  VCM::CString GetChangeIDDisplayName(const VCM::CString& strIDText);

  // The commits this database took (CCommitRecord's ids): the row joins the
  // commit's transaction, so it is there exactly when the commit's rows are.
  void NoteCommitDone(const std::string& strID);
  bool IsCommitDone(const std::string& strID);
  void ForgetCommit(const std::string& strID);
  // Every id the table holds.
  std::vector<std::string> CommitsDone();

  // Rows this connection changed that no listing shows (stamps renewed,
  // CStampRenewal): CDatabaseStamp leaves them out of its count.
  int64_t GetQuietChanges() const { return m_nQuietChanges; }
  void AddQuietChanges(int64_t nChanges) { m_nQuietChanges += nChanges; }
  // The folders' rows this connection's listings keep.
  CListingCache& GetListingCache();

  // --- what the changeset window reads for one item ---
  // The open mode bits a workspace text file is read with, less the text
  // bit (0x01) the caller adds: contents are never changed on the way to
  // the disk, so only the conversion into the editor's form is asked.
  unsigned short GetLineEndingOptions();
  // The merge data of that item and side (first: the left of a diff), as a
  // stream the caller deletes; null when there is none.
  VFH::CReadStream* GetReadMergeStream(uint32_t nChangeID, uint32_t nItem, const VCM::CString& strType, bool bFirst,
                                       VDB::CTransaction* pTransaction);
  // The one writer of merge data: replaces that side of the item.
  void PutMergeData(uint32_t nChangeID, uint32_t nItem, bool bFirst, const std::string& strBytes);
  // The file of the workspace at that path, when the path passes the
  // workspace's path rules, its folder lies inside the workspace root
  // (no link leads out) and it is a regular file: its local name, and
  // whether the user may write it. False, with nothing opened, otherwise.
  bool GetLocalFile(const VDB::TWSStreamRecord& stream, uint32_t nFileID, const VCM::CFilePath& path,
                    VCM::CString& strLocal, bool& bEditable);
  // A kept revision of the file as a stream the caller deletes: with key 2
  // the last local revision of that number first, then the server's; a
  // server revision the store lacks is fetched when the workspace is
  // online. Null when it cannot be had.
  VFH::CReadStream* GetFileRevisionStream(const VDB::TWSStreamRecord& stream, uint32_t nFileID, uint32_t nRevision,
                                          const VCM::CFilePath& path);
  // Whether the store keeps that server revision; name always receives
  // the file it would be written to (the path's last item in the folder).
  bool CheckRevisionFileExists(uint32_t nFileID, uint32_t nRevision, const VCM::CFilePath& path,
                               const VCM::CFilePath& tempDir, VCM::CFilePath& name);
  // The file record and the server revision's record of that revision
  // (read through the caller's iterator); false when either is missing.
  bool GetFileRevData(const VDB::TWSStreamRecord& stream, VDB::TFileRecord& file, uint32_t nRevision,
                      VDB::TFileRevRecord& revision, VDB::CIterator<VDB::TFileRevRecord>& it,
                      const VCM::CFilePath& path);
  // Writes the revision the parameters name to the file, read-only; false
  // with nothing written when its bytes cannot be had.
  bool WriteFileRevisionToTempFile(const CGenFileRevParams& params, const VCM::CFilePath& path,
                                   const VCM::CFilePath& name);
  // The name keyword expansion gives the file: the path's last item.
  VCM::CString GetKeywordFileID(const VCM::CFilePath& path);
  // The file type a revision record carries, else its file's.
  VCM::CString GetRevisionMIMEType(const VDB::TFileRevRecord& revision);
  static constexpr uint16_t PROPERTY_MIME_TYPE = 1;

  // A seam for tests: asked with the name of each of the calls above and
  // of GetFileRevisionFile, so that a test may make one throw, or answer
  // as if what it reads were missing (true).
  static void SetItemCallProbe(std::function<bool(const char*)> fnProbe);

private:
  static bool Probe(const char* pszCall);
  // The kinds of kept revision a stream key reads, in the order tried.
  static std::vector<uint8_t> KeptTypes(uint32_t nStreamKey);
  // The bytes of a revision: kept (the local one first for key 2), else
  // the server's when online.
  bool ReadRevisionBytes(uint32_t nFileID, uint32_t nStreamKey, uint32_t nRevision, const VCM::CFilePath& path,
                         std::string& strBytes);
  void OpenOnly(const std::string& strPath);
  // The tables a file lacks; a file of every table changes nothing.
  void PrepareTables();
  // A database made before own revisions were kept gets each file's list
  // once: its downloaded revisions by server revision, then its local
  // ones by time; in the caller's transaction when one runs.
  void BuildOwnRevisions();
  std::vector<VDB::TFileRevRecord> KeptRowsOf(uint32_t nFileID);
  // One statement of the commit table with the id bound: whether it gave a row.
  bool RunOnCommit(const char* pszSQL, const std::string& strID);

  VDB::CFileTable m_files;
  VDB::CFileRevTable m_fileRevisions;
  VDB::CFileOwnRevTable m_ownRevisions;
  VDB::CFolderTable m_folders;
  VDB::CWSStreamTable m_streams;
  VDB::CChangeTable m_changes;
  VDB::CChangeItemTable m_changeItems;
  VDB::CFolderRevTable m_folderRevisions;
  VDB::CMIMETable m_mime;
  VDB::CIgnorePatternTable m_ignorePatterns;
  CContentStore m_content;
  CWorkspace* m_pWorkspace = nullptr;
  int64_t m_nQuietChanges = 0;
  std::shared_ptr<CListingCache> m_pListingCache;
};

} // namespace VRW
} // namespace KOLVEX

#include "VDBIterator.h"

namespace KOLVEX {
namespace VRW {

template <class TRecord>
void CWSDatabase::Add(VDB::CTable* pTable, TRecord& record)
{
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Add(&record, false);
}

template <class TRecord>
void CWSDatabase::AddAll(VDB::CTable* pTable, const std::vector<TRecord>& aRecords)
{
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.AddAll(aRecords);
}

template <class TRecord>
void CWSDatabase::Update(VDB::CTable* pTable, TRecord& record)
{
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Update(&record, true);
}

template <class TRecord>
void CWSDatabase::Remove(VDB::CTable* pTable, TRecord& record)
{
  VDB::CIterator<TRecord> it(pTable, 0, nullptr);
  it.Delete(&record);
}

} // namespace VRW
} // namespace KOLVEX
