#pragma once
// The workspace's ignore patterns, by pattern and kind (index 0).

#include "VDBDefinedTable.h"
#include "VDBIgnorePatternRecord.h"

namespace KOLVEX {
namespace VDB {

class CIgnorePatternTable : public CDefinedTable<CIgnorePatternTable, TIgnorePatternRecord>
{
public:
  explicit CIgnorePatternTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[2];
};

} // namespace VDB
} // namespace KOLVEX
