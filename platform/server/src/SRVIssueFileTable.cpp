/*
 * Keeps attachments as rows of one SQLite table, where contents sit either in the data column or
 * in a file that data_file names. CreateTables must have run on the database before the other
 * queries work. An ID from ReserveId goes into a TRow that Insert later stores, so numbering and
 * insertion are separate steps. Apart from the reservation counter and its mutex no state is kept
 * between calls; the caller passes the connection each time.
 */
#include "SRVIssueFileTable.h"

#include <algorithm>
#include <mutex>

#include "SRVStatement.h"

#include <sqlite3.h>

namespace KOLVEX::SRV {

namespace {

// Counts the bytes that do not continue a UTF-8 sequence: "é" is C3 A9, and A9 & 0xC0 is 0x80, so
// it counts as one character.
std::size_t Characters(const std::string& utf8) {
  std::size_t count = 0;
  for (unsigned char c : utf8) {
    count += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

// Lowers ASCII letters and keeps bytes from 0x80 up, so "A.TXT" and "a.txt" fold alike while "É"
// and "é" stay different.
std::string Folded(const std::string& utf8) {
  std::string folded = utf8;
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](unsigned char c) { return c < 0x80 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  return folded;
}

// Reads by position, so the SELECTs in List and One must keep the order id, owner_id, name,
// mime_type.
CIssueFileTable::TRow RowOf(const CStatement& row) {
  CIssueFileTable::TRow r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.owner = static_cast<std::uint32_t>(row.Int(1));
  r.name = row.Text(2);
  r.type = row.Text(3);
  return r;
}

// Reserved IDs are of this process: pending additions of every client
// draw from it, so two edits never hand out one ID.
std::mutex& ReserveMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void CIssueFileTable::CreateTables(sqlite3* db) {
  CStatement::Exec(db,
                   "CREATE TABLE IF NOT EXISTS issue_file (id INTEGER PRIMARY KEY, owner_id INTEGER NOT NULL, "
                   "stream_type INTEGER NOT NULL DEFAULT 0, name TEXT NOT NULL, mime_type TEXT NOT NULL, "
                   "data BLOB NOT NULL DEFAULT x'')");
  // Large contents live in a file of the attachments folder that data_file
  // names; data is then empty. Stores made before keep theirs in data.
  CStatement column(db, "SELECT 1 FROM pragma_table_info('issue_file') WHERE name = 'data_file'");
  // SQLite's ADD COLUMN has no IF NOT EXISTS, so running it on a table that has the column would
  // fail. A table just created above lacks it too and gets it here.
  if (!column.Step()) {
    CStatement::Exec(db, "ALTER TABLE issue_file ADD COLUMN data_file TEXT NOT NULL DEFAULT ''");
  }
}

bool CIssueFileTable::IsValidName(const std::string& utf8) {
  if (utf8.empty() || utf8 == "." || utf8 == ".." || Characters(utf8) > kMaxNameChars) {
    return false;
  }
  // Checking single bytes is enough for UTF-8, since the bytes of a multi-byte character are all
  // 0x80 or higher and match none of these.
  return std::none_of(utf8.begin(), utf8.end(), [](char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
  });
}

bool CIssueFileTable::SameName(const std::string& a, const std::string& b) { return Folded(a) == Folded(b); }

std::vector<CIssueFileTable::TRow> CIssueFileTable::List(sqlite3* db, bool streamType, std::uint32_t owner) {
  CStatement rows(db,
                  "SELECT id, owner_id, name, mime_type FROM issue_file WHERE stream_type = ?1 AND owner_id = ?2 "
                  "ORDER BY id");
  rows.Bind(1, streamType ? 1 : 0).Bind(2, owner);
  std::vector<TRow> result;
  while (rows.Step()) {
    result.push_back(RowOf(rows));
  }
  return result;
}

// An ID stored under the other kind gives nullopt, just like an unknown one.
std::optional<CIssueFileTable::TRow> CIssueFileTable::One(sqlite3* db, bool streamType, std::uint32_t id) {
  CStatement row(db, "SELECT id, owner_id, name, mime_type FROM issue_file WHERE stream_type = ?1 AND id = ?2");
  row.Bind(1, streamType ? 1 : 0).Bind(2, id);
  if (!row.Step()) {
    return std::nullopt;
  }
  return RowOf(row);
}

std::vector<std::uint8_t> CIssueFileTable::Data(sqlite3* db, std::uint32_t id) {
  CStatement row(db, "SELECT data FROM issue_file WHERE id = ?1");
  row.Bind(1, id);
  return row.Step() ? row.Blob(0) : std::vector<std::uint8_t>();
}

std::string CIssueFileTable::DataFile(sqlite3* db, std::uint32_t id) {
  CStatement row(db, "SELECT data_file FROM issue_file WHERE id = ?1");
  row.Bind(1, id);
  return row.Step() ? row.Text(0) : std::string();
}

// Takes the higher of the last ID handed out and the table's highest, plus one: last 7 and a table
// maximum of 5 give 8, a maximum of 12 gives 13. The lock covers both the query and the counter.
// An ID that is never inserted stays a gap while the process runs.
std::uint32_t CIssueFileTable::ReserveId(sqlite3* db) {
  std::lock_guard<std::mutex> lock(ReserveMutex());
  static std::uint32_t last = 0;
  CStatement top(db, "SELECT COALESCE(MAX(id), 0) FROM issue_file");
  top.Step();
  last = std::max(last, static_cast<std::uint32_t>(top.Int(0))) + 1;
  return last;
}

void CIssueFileTable::Insert(sqlite3* db, bool streamType, const TRow& row, const TContents* contents) {
  static const std::vector<std::uint8_t> kNone;
  // Null contents store an empty blob and no file name. Both branches of the blob choice are const
  // lvalues, so choosing does not copy the vector, and kNone is static so that it outlives the
  // statement.
  CStatement(db,
             "INSERT INTO issue_file (id, owner_id, stream_type, name, mime_type, data, data_file) VALUES (?1, ?2, "
             "?3, ?4, ?5, ?6, ?7)")
      .Bind(1, row.id)
      .Bind(2, row.owner)
      .Bind(3, streamType ? 1 : 0)
      .Bind(4, row.name)
      .Bind(5, row.type)
      .BindBlobInPlace(6, contents != nullptr && contents->bytes != nullptr ? *contents->bytes : kNone)
      .Bind(7, contents != nullptr ? contents->file : std::string())
      .Run();
}

// Changes neither the owner nor the kind, even if row.owner differs from the stored one. Null
// contents leave the stored ones alone; an unknown ID changes nothing.
void CIssueFileTable::Update(sqlite3* db, const TRow& row, const TContents* contents) {
  static const std::vector<std::uint8_t> kNone;
  CStatement(db, "UPDATE issue_file SET name = ?2, mime_type = ?3 WHERE id = ?1")
      .Bind(1, row.id)
      .Bind(2, row.name)
      .Bind(3, row.type)
      .Run();
  if (contents != nullptr) {
    // Both columns are set together so that a row moving from inline bytes to a file, or back,
    // keeps no trace of its former contents.
    CStatement(db, "UPDATE issue_file SET data = ?2, data_file = ?3 WHERE id = ?1")
        .Bind(1, row.id)
        .BindBlobInPlace(2, contents->bytes != nullptr ? *contents->bytes : kNone)
        .Bind(3, contents->file)
        .Run();
  }
}

void CIssueFileTable::Delete(sqlite3* db, std::uint32_t id) {
  CStatement(db, "DELETE FROM issue_file WHERE id = ?1").Bind(1, id).Run();
}

}  // namespace KOLVEX::SRV
