/*
 * Stores merge contents as blobs in one SQLite table, one row per changeset, item and side.
 * Prepare has to run on a database before the other methods use it; running it again keeps the
 * existing rows.
 */
#include "VRWMergeData.h"

#include "VRWStatementRow.h"

namespace KOLVEX {
namespace VRW {

void CMergeData::Prepare(CWSDatabase& db)
{
  db.Execute("CREATE TABLE IF NOT EXISTS merge_data (change_id INTEGER NOT NULL, item INTEGER NOT NULL, "
             "side INTEGER NOT NULL, bytes BLOB NOT NULL, PRIMARY KEY (change_id, item, side))",
             nullptr);
}

void CMergeData::Put(uint32_t nChangeID, uint32_t nItem, bool bFirst, const std::string& strBytes)
{
  // The primary key covers changeset, item and side, so a second Put for the same three replaces
  // the row. The first side is stored as 1 and the other as 2, a mapping Get must share.
  CStatementRow(m_db, "INSERT OR REPLACE INTO merge_data (change_id, item, side, bytes) VALUES (?1, ?2, ?3, ?4)")
    .Bind(nChangeID)
    .Bind(nItem)
    .Bind(bFirst ? 1 : 2)
    .Bind(strBytes)
    .Run();
}

bool CMergeData::Get(uint32_t nChangeID, uint32_t nItem, bool bFirst, std::string& strBytes)
{
  CStatementRow row(m_db, "SELECT bytes FROM merge_data WHERE change_id = ?1 AND item = ?2 AND side = ?3");
  row.Bind(nChangeID).Bind(nItem).Bind(bFirst ? 1 : 2);
  // Without a row strBytes keeps the caller's value.
  if (!row.Step())
    return false;
  strBytes = row.Bytes(0);
  return true;
}

bool CMergeData::Holds(uint32_t nChangeID)
{
  CStatementRow row(m_db, "SELECT 1 FROM merge_data WHERE change_id = ?1 LIMIT 1");
  row.Bind(nChangeID);
  return row.Step();
}

void CMergeData::Forget(uint32_t nChangeID)
{
  CStatementRow(m_db, "DELETE FROM merge_data WHERE change_id = ?1").Bind(nChangeID).Run();
}

} // namespace VRW
} // namespace KOLVEX
