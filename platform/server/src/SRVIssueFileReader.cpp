/*
 * Serves byte ranges of one issue_file row's data column from a single read-only blob handle; Open
 * picks the row and caches its size, which Read checks before it touches the store.
 */
#include "SRVIssueFileReader.h"

#include <sqlite3.h>

namespace KOLVEX::SRV {

CIssueFileReader::~CIssueFileReader() { Close(); }

bool CIssueFileReader::Open(sqlite3* db, std::uint32_t id) {
  if (m_blob != nullptr && m_db == db && m_id == id) {
    return true;
  }
  Close();
  if (sqlite3_blob_open(db, "main", "issue_file", "data", id, 0, &m_blob) != SQLITE_OK) {
    Close();
    return false;
  }
  m_db = db;
  m_id = id;
  m_size = static_cast<std::size_t>(sqlite3_blob_bytes(m_blob));
  return true;
}

bool CIssueFileReader::Read(std::size_t offset, std::uint8_t* target, std::size_t size) {
  // Subtracting avoids overflow in offset + size: with m_size 100 and offset 90, size 11 fails
  // because 11 > 10.
  if (m_blob == nullptr || offset > m_size || size > m_size - offset) {
    return false;
  }
  if (size == 0) {
    return true;
  }
  if (sqlite3_blob_read(m_blob, target, static_cast<int>(size), static_cast<int>(offset)) != SQLITE_OK) {
    Close();
    return false;
  }
  return true;
}

void CIssueFileReader::Close() {
  // sqlite3_blob_close also takes a handle whose open failed.
  sqlite3_blob_close(m_blob);
  m_blob = nullptr;
  m_db = nullptr;
  m_id = 0;
  m_size = 0;
}

}  // namespace KOLVEX::SRV
