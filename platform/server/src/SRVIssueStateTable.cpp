/*
 * Turns rows of issue_state into wire records for listing. List hands the reading to ListById, and
 * FromRow takes the columns by position, so its indexes must follow the order in kSelect.
 */
#include "SRVIssueStateTable.h"

#include "SRVIdList.h"
#include "SRVRecordBytes.h"
#include "SRVTableList.h"
#include "SRVStatement.h"


namespace KOLVEX::SRV {

WIRE::TIssueStateRecord CIssueStateTable::FromRow(const CStatement& row) {
  WIRE::TIssueStateRecord r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.type = static_cast<std::uint32_t>(row.Int(1));
  r.name = row.Text(2);
  r.active = row.Int(3) != 0;
  r.activationActionId = static_cast<std::uint32_t>(row.Int(4));
  r.validActions = IdListOf(row.Blob(5));
  r.label = row.Text(6);
  // Keeps the low four bits: a stored 18 (0x12) is sent as 2.
  r.image = static_cast<std::uint8_t>(row.Int(7) & 0x0F);
  r.changeAccept = row.Int(8) != 0;
  r.modifiableFields = IdListOf(row.Blob(9));
  return r;
}

std::vector<TBytes> CIssueStateTable::List() { return ListById<CIssueStateTable>(m_db); }

}  // namespace KOLVEX::SRV
