/*
 * Maps issue_action rows to wire records; FromRow is public so that other queries built on kSelect
 * can use it too.
 */
#include "SRVIssueActionTable.h"

#include "SRVIdList.h"
#include "SRVRecordBytes.h"
#include "SRVTableList.h"
#include "SRVStatement.h"


namespace KOLVEX::SRV {

// The numbers are positions in kSelect, so a column moved or added there has to follow here; 6 to
// 9 are id lists held as blobs.
WIRE::TIssueActionRecord CIssueActionTable::FromRow(const CStatement& row) {
  WIRE::TIssueActionRecord r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.type = static_cast<std::uint32_t>(row.Int(1));
  r.name = row.Text(2);
  r.label = row.Text(3);
  r.endState = static_cast<std::uint32_t>(row.Int(4));
  r.endUserType = static_cast<std::uint8_t>(row.Int(5));
  r.validEndUsers = IdListOf(row.Blob(6));
  r.validOperators = IdListOf(row.Blob(7));
  r.mandatoryFields = IdListOf(row.Blob(8));
  r.notifiedUsers = IdListOf(row.Blob(9));
  r.needsDescription = row.Int(10) != 0;
  r.rejectChanges = row.Int(11) != 0;
  r.requiresChange = row.Int(12) != 0;
  r.requiresTime = row.Int(13) != 0;
  return r;
}

std::vector<TBytes> CIssueActionTable::List() { return ListById<CIssueActionTable>(m_db); }

}  // namespace KOLVEX::SRV
