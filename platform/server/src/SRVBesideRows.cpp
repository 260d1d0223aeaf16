#include "SRVBesideRows.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

CBesideRows::CBesideRows(sqlite3* db, std::string sql) : m_db(db), m_sql(std::move(sql)) {}

CBesideRows::~CBesideRows() = default;

const CStatement* CBesideRows::Find(std::uint32_t changesetId) {
  if (!m_rows) {
    m_rows = std::make_unique<CStatement>(m_db, m_sql.c_str());
    m_rows->Bind(1, changesetId);
    Next();
  }
  while (m_more && m_key > changesetId) {
    Next();
  }
  return m_more && m_key == changesetId ? m_rows.get() : nullptr;
}

// The row's key is kept: most listed changesets have no row here, and each
// of them would read the waiting row's key again.
void CBesideRows::Next() {
  m_more = m_rows->Step();
  m_key = m_more ? m_rows->Int(0) : 0;
}

}  // namespace KOLVEX::SRV
