#pragma once
// The local changesets of a workspace, by ID (index 0) and by identifier
// text (index 1).

#include "VDBChangeRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CChangeTable : public CDefinedTable<CChangeTable, TChangeRecord>
{
public:
  explicit CChangeTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[9];
};

} // namespace VDB
} // namespace KOLVEX
