#pragma once
// The streams a workspace database knows, by stream key.

#include "VDBDefinedTable.h"
#include "VDBWSStreamRecord.h"

namespace KOLVEX {
namespace VDB {

class CWSStreamTable : public CDefinedTable<CWSStreamTable, TWSStreamRecord>
{
public:
  explicit CWSStreamTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[8];
};

} // namespace VDB
} // namespace KOLVEX
