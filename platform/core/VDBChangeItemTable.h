#pragma once
// The items of a workspace's local changesets, by ID (index 0), by
// changeset (index 1) and by the file or folder they change (index 2).

#include "VDBChangeItemRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CChangeItemTable : public CDefinedTable<CChangeItemTable, TChangeItemRecord>
{
public:
  explicit CChangeItemTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[15];
};

} // namespace VDB
} // namespace KOLVEX
