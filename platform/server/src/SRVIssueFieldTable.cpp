#include "SRVIssueFieldTable.h"

#include "SRVRecordBytes.h"
#include "SRVTableList.h"
#include "SRVStatement.h"


namespace KOLVEX::SRV {

WIRE::TIssueFieldRecord CIssueFieldTable::FromRow(const CStatement& row) {
  WIRE::TIssueFieldRecord r;
  r.id = static_cast<std::uint32_t>(row.Int(0));
  r.typeId = static_cast<std::uint32_t>(row.Int(1));
  r.name = row.Text(2);
  r.label = row.Text(3);
  r.defaultValue = row.Text(4);
  r.valueType = static_cast<std::uint8_t>(row.Int(5));
  r.multiLine = row.Int(6) != 0;
  r.maxChars = static_cast<std::uint32_t>(row.Int(7));
  r.minValue = static_cast<std::uint32_t>(row.Int(8));
  r.maxValue = static_cast<std::uint32_t>(row.Int(9));
  r.customValues = row.Text(10);
  return r;
}

std::vector<TBytes> CIssueFieldTable::List() { return ListById<CIssueFieldTable>(m_db); }

}  // namespace KOLVEX::SRV
