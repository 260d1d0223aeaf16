/*
 * Stores server changeset summaries in two tables of the same columns, and the items of changesets
 * in a third. Keep and KeepSubmitted feed the first two through Insert, which leaves a row already
 * there as it is, while KeepItem overwrites. Find and FindSummary look in the taken-in table first
 * and in the submitted one after; Newest and Read see the taken-in table only. Prepare has to have
 * made the tables before the other methods run.
 */
#include "VRWTakenInChanges.h"

#include "KVXBaseException.h"
#include "VDBTransaction.h"
#include "VDBWSStreamRecord.h"
#include "VRWStatementRow.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace VRW {

namespace {

// What the server wrote is kept as it came: text that is not UTF-8 reads
// as empty rather than failing the look-up.
VCM::CString Text(const std::string& strUTF8)
{
  try
  {
    return VCM::CString::FromUTF8Strict(strUTF8);
  }
  catch (const EBaseException&)
  {
    return VCM::CString();
  }
}

// SummaryOf reads these columns by position and Insert binds its values in the same order, so a
// change here has to be made in both, and in the two tables of Prepare.
constexpr const char* COLUMNS = "id, ref_no, id_text, description, user, client, merge, item_count, owner_workspace, "
                                "time";

// A row of COLUMNS.
WIRE::TChangesetSummaryRecord SummaryOf(CStatementRow& row)
{
  WIRE::TChangesetSummaryRecord record;
  record.id = row.Int(0);
  record.refNo = row.Int(1);
  record.idText = row.Bytes(2);
  record.description = row.Bytes(3);
  record.user = row.Bytes(4);
  record.clientName = row.Bytes(5);
  record.mergeChange = row.Int(6) != 0;
  record.itemCount = row.Int(7);
  record.ownerWorkspaceId = row.Int(8);
  record.time = row.Int(9);
  return record;
}

} // namespace

void CTakenInChanges::Prepare(CWSDatabase& db)
{
  db.Execute("CREATE TABLE IF NOT EXISTS taken_in_change (id INTEGER PRIMARY KEY, ref_no INTEGER NOT NULL, "
             "id_text TEXT NOT NULL, description TEXT NOT NULL, user TEXT NOT NULL, client TEXT NOT NULL, "
             "merge INTEGER NOT NULL, item_count INTEGER NOT NULL, owner_workspace INTEGER NOT NULL, "
             "time INTEGER NOT NULL)",
             nullptr);
  // The columns match those of taken_in_change, which lets Insert, FindIn and FindSummary work on
  // either table by its name.
  db.Execute("CREATE TABLE IF NOT EXISTS submitted_change (id INTEGER PRIMARY KEY, ref_no INTEGER NOT NULL, "
             "id_text TEXT NOT NULL, description TEXT NOT NULL, user TEXT NOT NULL, client TEXT NOT NULL, "
             "merge INTEGER NOT NULL, item_count INTEGER NOT NULL, owner_workspace INTEGER NOT NULL, "
             "time INTEGER NOT NULL)",
             nullptr);
  db.Execute("CREATE TABLE IF NOT EXISTS taken_in_change_item (change_id INTEGER NOT NULL, item_id INTEGER NOT NULL, "
             "type INTEGER NOT NULL, path TEXT NOT NULL, second_path TEXT NOT NULL, file_type TEXT NOT NULL, "
             "reinstate INTEGER NOT NULL, revision INTEGER NOT NULL, PRIMARY KEY (change_id, item_id))",
             nullptr);
}

void CTakenInChanges::KeepItem(const TItem& item)
{
  // The key is changeset and item together, so one file can have a row under several changesets,
  // and a second call for the same pair replaces its row.
  CStatementRow(m_db, "INSERT OR REPLACE INTO taken_in_change_item (change_id, item_id, type, path, second_path, "
                      "file_type, reinstate, revision) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
    .Bind(item.nChangeID)
    .Bind(item.nItemID)
    .Bind(item.nType)
    .Bind(item.strPath.ToUTF8String())
    .Bind(item.strSecondPath.ToUTF8String())
    .Bind(item.strFileType.ToUTF8String())
    .Bind(item.bReinstate ? 1 : 0)
    .Bind(item.nRevision)
    .Run();
}

std::vector<CTakenInChanges::TItem> CTakenInChanges::Items(uint32_t nChangeID)
{
  std::vector<TItem> aItems;
  CStatementRow rows(m_db, "SELECT item_id, type, path, second_path, file_type, reinstate, revision FROM "
                           "taken_in_change_item WHERE change_id = ?1 ORDER BY item_id");
  rows.Bind(nChangeID);
  while (rows.Step())
  {
    TItem item;
    item.nChangeID = nChangeID;
    item.nItemID = rows.Int(0);
    item.nType = rows.Int(1);
    item.strPath = Text(rows.Bytes(2));
    item.strSecondPath = Text(rows.Bytes(3));
    item.strFileType = Text(rows.Bytes(4));
    item.bReinstate = rows.Int(5) != 0;
    item.nRevision = rows.Int(6);
    aItems.push_back(item);
  }
  return aItems;
}

uint32_t CTakenInChanges::Newest()
{
  // MAX over an empty table gives one row holding NULL, which IFNULL turns into 0. Keep stores no
  // record numbered 0, so 0 can only mean that nothing is kept.
  CStatementRow row(m_db, "SELECT IFNULL(MAX(id), 0) FROM taken_in_change");
  return row.Step() ? row.Int(0) : 0;
}

void CTakenInChanges::Keep(const std::vector<WIRE::TChangesetSummaryRecord>& aRecords, uint32_t nUpTo)
{
  VDB::CTransaction transaction(&m_db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  // With nUpTo 10, records numbered 0, 8, 10 and 12 leave 8 and 10 in the table. Skipping 12
  // matters because Newest would otherwise report a number above the caller's limit.
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
  {
    // A stream made from another lists the source's changesets under 0.
    if (record.id == 0 || record.id > nUpTo)
      continue;
    Insert("taken_in_change", record);
  }
  transaction.Commit();
}

void CTakenInChanges::KeepSubmitted(const std::vector<WIRE::TChangesetSummaryRecord>& aRecords)
{
  VDB::CTransaction transaction(&m_db, VDB::CDatabase::DEFAULT_BUSY_TIMEOUT_MS);
  for (const WIRE::TChangesetSummaryRecord& record : aRecords)
    if (record.id != 0)
      Insert("submitted_change", record);
  transaction.Commit();
}

void CTakenInChanges::Insert(const char* pszTable, const WIRE::TChangesetSummaryRecord& record)
{
  // SQLite cannot bind a table name as a parameter, so it is joined into the text; the callers
  // pass fixed names. The values are all bound.
  const std::string strInsert = std::string("INSERT OR IGNORE INTO ") + pszTable + " (" + COLUMNS +
                                ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
  CStatementRow(m_db, strInsert.c_str())
    .Bind(record.id)
    .Bind(record.refNo)
    .Bind(record.idText)
    .Bind(record.description)
    .Bind(record.user)
    .Bind(record.clientName)
    .Bind(record.mergeChange ? 1 : 0)
    .Bind(record.itemCount)
    .Bind(record.ownerWorkspaceId)
    .Bind(record.time)
    .Run();
}

bool CTakenInChanges::Find(uint32_t nChangeKey, VDB::TChangeRecord& record)
{
  // The search stops at the first table that has the number, so the taken-in row wins when both
  // tables hold one.
  return nChangeKey != 0 &&
         (FindIn("taken_in_change", nChangeKey, record) || FindIn("submitted_change", nChangeKey, record));
}

bool CTakenInChanges::FindIn(const char* pszTable, uint32_t nChangeKey, VDB::TChangeRecord& record)
{
  CStatementRow row(
    m_db,
    (std::string("SELECT id, id_text, description, user, client, time FROM ") + pszTable + " WHERE id = ?1").c_str());
  row.Bind(nChangeKey);
  if (!row.Step())
    return false;
  // The record is cleared only once a row is found, so a failed look-up leaves the caller's record
  // as it was.
  record = VDB::TChangeRecord();
  record.ChangeID = row.Int(0);
  record.IDText = Text(row.Bytes(1));
  record.Description = Text(row.Bytes(2));
  record.User = Text(row.Bytes(3));
  record.ClientName = Text(row.Bytes(4));
  record.Time = row.Int(5);
  VDB::TWSStreamRecord stream;
  // The summary tables hold no stream of their own, so it comes from the workspace's stream record
  // under key 1; without that record StreamID keeps its default.
  if (m_db.GetStreamRecord(1, stream))
    record.StreamID = stream.StreamID;
  return true;
}

std::vector<WIRE::TChangesetSummaryRecord> CTakenInChanges::Read(uint32_t nUpTo)
{
  std::vector<WIRE::TChangesetSummaryRecord> aRecords;
  CStatementRow rows(m_db,
                     (std::string("SELECT ") + COLUMNS + " FROM taken_in_change WHERE id <= ?1 ORDER BY id").c_str());
  rows.Bind(nUpTo);
  while (rows.Step())
    aRecords.push_back(SummaryOf(rows));
  return aRecords;
}

bool CTakenInChanges::FindSummary(uint32_t nChangeKey, WIRE::TChangesetSummaryRecord& record)
{
  // The order is that of Find, so both describe a changeset from the same row.
  for (const char* pszTable : {"taken_in_change", "submitted_change"})
  {
    CStatementRow row(m_db, (std::string("SELECT ") + COLUMNS + " FROM " + pszTable + " WHERE id = ?1").c_str());
    row.Bind(nChangeKey);
    if (nChangeKey != 0 && row.Step())
    {
      record = SummaryOf(row);
      return true;
    }
  }
  return false;
}

} // namespace VRW
} // namespace KOLVEX
