/*
 * Opens a workspace's SQLite file, adds the tables it lacks, and handles the stream record, the
 * default changeset and the list of commits done. OpenFile and MakeFile both go through OpenOnly,
 * which sees to the folder, and then PrepareTables; MakeFile adds the stream record in the same
 * transaction as the tables. NoteCommitDone, IsCommitDone and ForgetCommit share RunOnCommit,
 * which binds one id and steps once. The two of them that write count their rows as quiet changes
 * straight afterwards.
 */
#include "VRWWSDatabase.h"

#include "VRWListingCache.h"
#include "VRWSubmitAttempts.h"
#include "VRWTakenInChanges.h"

#include "TDBThrowExcept.h"
#include "VDBDatabaseError.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VRWMergeData.h"
#include "VRWMergeItems.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <cstring>
#include <sys/stat.h>

namespace KOLVEX {
namespace VRW {

CWSDatabase::CWSDatabase()
  : m_files(this), m_fileRevisions(this), m_ownRevisions(this), m_folders(this), m_streams(this), m_changes(this), m_changeItems(this),
    m_folderRevisions(this), m_mime(this), m_ignorePatterns(this), m_content(this)
{
}

namespace {

// Each missing folder of the path is made 0700; the last one, found wider,
// is tightened to it.
void MakePrivateFolder(const std::string& strFolder)
{
  // The search starts at 1 to pass over a leading slash: "/a/b" tries "/a" and then, with no slash
  // left, the whole path. A part that exists already is accepted whatever it is; the check after
  // the loop judges the last one.
  for (size_t nSlash = strFolder.find('/', 1); ; nSlash = strFolder.find('/', nSlash + 1))
  {
    const std::string strPart = strFolder.substr(0, nSlash);
    if (!strPart.empty() && mkdir(strPart.c_str(), 0700) != 0 && errno != EEXIST)
      throw VDB::EDatabaseError(nullptr, VCM::CString(L"Cannot make the folder '") +
                                           VCM::CString::FromUTF8Strict(strPart) + L"'");
    if (nSlash == std::string::npos)
      break;
  }
  struct stat info;
  // lstat does not follow links, so a link in the place of the last folder is refused even when it
  // leads to a folder.
  if (lstat(strFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    throw VDB::EDatabaseError(nullptr, VCM::CString(L"Not a folder: '") + VCM::CString::FromUTF8Strict(strFolder) +
                                         L"'");
  // 0755 becomes 0700: the owner's bits stay as they are and those of group and others go.
  if ((info.st_mode & 077) != 0)
    chmod(strFolder.c_str(), info.st_mode & 0700);
}

void Fault(VDB::CTable* pTable, const wchar_t* pszWhat)
{
  throw VDB::EDatabaseError(pTable, VCM::CString(L"Forced failure of ") + pszWhat);
}

} // namespace

void CWSDatabase::OpenFile(const std::string& strPath)
{
  OpenOnly(strPath);
  PrepareTables();
}

void CWSDatabase::MakeFile(const std::string& strPath, VDB::TWSStreamRecord& stream)
{
  OpenOnly(strPath);
  VDB::CTransaction transaction(this, DEFAULT_BUSY_TIMEOUT_MS);
  PrepareTables();
  Add(GetStreamTable(), stream);
  transaction.Commit();
}

void CWSDatabase::OpenOnly(const std::string& strPath)
{
  const size_t nSlash = strPath.rfind('/');
  if (nSlash != std::string::npos && nSlash > 0)
    MakePrivateFolder(strPath.substr(0, nSlash));
  Open(VCM::CString::FromUTF8Strict(strPath), 0600);
}

// Runs at each open, so the steps have to leave tables that exist as they are.
void CWSDatabase::PrepareTables()
{
  m_content.Prepare();
  Execute("CREATE TABLE IF NOT EXISTS commit_done (id TEXT PRIMARY KEY)", nullptr);
  CMergeItems::Prepare(*this);
  CTakenInChanges::Prepare(*this);
  CMergeData::Prepare(*this);
  CSubmitAttempts::Prepare(*this);
  BuildOwnRevisions();
}

bool CWSDatabase::GetStreamRecord(uint32_t nKey, VDB::TWSStreamRecord& record)
{
  VDB::CIterator<VDB::TWSStreamRecord> it(&m_streams, 0, nullptr);
  record = VDB::TWSStreamRecord();
  record.StreamKey = nKey;
  if (it.GetEqual(&record, false))
    return true;
  if (nKey != 2)
    return false;
  record.StreamKey = 1;
  if (!it.GetEqual(&record, false))
    return false;
  // The caller asked for key 2, so the borrowed record is labelled with it; left at 1, it would
  // name the server's own record when put back.
  record.StreamKey = 2;
  return true;
}

void CWSDatabase::PutStreamRecord(const VDB::TWSStreamRecord& record)
{
  VDB::TWSStreamRecord copy = record;
  Update(&m_streams, copy);
}

void CWSDatabase::CheckAddFault(VDB::CTable* pTable)
{
  if (TDB::WriteFailsNow(TDB::ThrowExceptOnDBAdd()))
    Fault(pTable, L"an add");
}

bool CWSDatabase::RunOnCommit(const char* pszSQL, const std::string& strID)
{
  sqlite3_stmt* pRaw = AcquireStatement(pszSQL, nullptr);
  // The statement goes back through ReleaseStatement on each way out, also when an exception
  // leaves the method.
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [this](sqlite3_stmt* p) { ReleaseStatement(p); });
  sqlite3_bind_text(pRaw, 1, strID.data(), static_cast<int>(strID.size()), SQLITE_TRANSIENT);
  // One step is enough: an insert or a delete is complete at SQLITE_DONE, and for the SELECT a row
  // means that the id is there.
  const int nResult = sqlite3_step(pRaw);
  if (nResult != SQLITE_ROW && nResult != SQLITE_DONE)
    ThrowError(nullptr, nResult);
  return nResult == SQLITE_ROW;
}

bool CWSDatabase::SetClientDefaultChangeID(const VCM::CString& strIDText, VDB::CTransaction* pTransaction)
{
  // The rows are gathered first, so that the test for the identifier comes before any write and no
  // row is updated while the iterator is still walking the table.
  std::vector<VDB::TChangeRecord> aChanges;
  VDB::CIterator<VDB::TChangeRecord> it(&m_changes, 0, nullptr);
  VDB::TChangeRecord change;
  for (bool b = it.GetFirst(&change, false); b; b = it.GetNext(&change, false))
    aChanges.push_back(change);
  if (std::none_of(aChanges.begin(), aChanges.end(),
                   [&](const VDB::TChangeRecord& one) { return one.IDText == strIDText; }))
    return false;
  std::unique_ptr<VDB::CTransaction> pOwn;
  if (pTransaction == nullptr)
    pOwn.reset(new VDB::CTransaction(this, DEFAULT_BUSY_TIMEOUT_MS));
  for (VDB::TChangeRecord& one : aChanges)
  {
    // With A the default and B asked for, A and B are written and the rest are passed over.
    const bool bDefault = one.IDText == strIDText;
    if (one.IsDefault == bDefault)
      continue;
    one.IsDefault = bDefault;
    Update(&m_changes, one);
  }
  if (pOwn)
    pOwn->Commit();
  return true;
}

VCM::CString CWSDatabase::GetChangeIDDisplayName(const VCM::CString& strIDText)
{
  if (strIDText.IsEmpty())
    return VCM::CString();
  // Key 1 is the identifier text.
  VDB::CIterator<VDB::TChangeRecord> it(&m_changes, 1, nullptr);
  VDB::TChangeRecord change;
  change.IDText = strIDText;
  if (!it.GetEqual(&change, false))
    return VCM::CString();
  return change.IDText;
}

CListingCache& CWSDatabase::GetListingCache()
{
  if (!m_pListingCache)
    m_pListingCache = std::make_shared<CListingCache>();
  return *m_pListingCache;
}

void CWSDatabase::NoteCommitDone(const std::string& strID)
{
  // No listing shows the row: the views that compare the database's state
  // leave it out.
  RunOnCommit("INSERT OR REPLACE INTO commit_done (id) VALUES (?1)", strID);
  // sqlite3_changes tells of the last write on the connection, so it is read before another one
  // can run.
  AddQuietChanges(sqlite3_changes(GetHandle()));
}

bool CWSDatabase::IsCommitDone(const std::string& strID)
{
  return RunOnCommit("SELECT 1 FROM commit_done WHERE id = ?1", strID);
}

std::vector<std::string> CWSDatabase::CommitsDone()
{
  std::vector<std::string> aIDs;
  sqlite3_stmt* pRaw = AcquireStatement("SELECT id FROM commit_done", nullptr);
  std::unique_ptr<sqlite3_stmt, std::function<void(sqlite3_stmt*)>> statement(
    pRaw, [this](sqlite3_stmt* p) { ReleaseStatement(p); });
  int nResult = SQLITE_ROW;
  while ((nResult = sqlite3_step(pRaw)) == SQLITE_ROW)
    aIDs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(pRaw, 0)),
                      static_cast<size_t>(sqlite3_column_bytes(pRaw, 0)));
  // Any end but SQLITE_DONE is an error; without the test a broken read would pass for a shorter
  // list.
  if (nResult != SQLITE_DONE)
    ThrowError(nullptr, nResult);
  return aIDs;
}

void CWSDatabase::ForgetCommit(const std::string& strID)
{
  RunOnCommit("DELETE FROM commit_done WHERE id = ?1", strID);
  // An id the table lacks deletes no row and so adds 0.
  AddQuietChanges(sqlite3_changes(GetHandle()));
}

} // namespace VRW
} // namespace KOLVEX
