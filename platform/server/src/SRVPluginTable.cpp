/*
 * Lists the plugin table as named records in id order and flips the running flag of one row.
 */
#include "SRVPluginTable.h"

#include "SRVRecordBytes.h"
#include "SRVStatement.h"

namespace KOLVEX::SRV {

std::vector<TBytes> CPluginTable::List() {
  std::vector<TBytes> records;
  CStatement rows(m_db, "SELECT id, name FROM plugin ORDER BY id");
  while (rows.Step()) {
    records.push_back(RecordBytes(WIRE::TNamedRecord{static_cast<std::uint32_t>(rows.Int(0)), rows.Text(1)}));
  }
  return records;
}

bool CPluginTable::SetRunning(std::uint32_t id, bool running, std::string& name) {
  CStatement find(m_db, "SELECT name FROM plugin WHERE id = ?1");
  find.Bind(1, id);
  // Looking the row up first tells an unknown id from a successful change; name is then left as
  // the caller passed it.
  if (!find.Step()) {
    return false;
  }
  name = find.Text(0);
  CStatement(m_db, "UPDATE plugin SET running = ?2 WHERE id = ?1").Bind(1, id).Bind(2, running ? 1 : 0).Run();
  return true;
}

}  // namespace KOLVEX::SRV
