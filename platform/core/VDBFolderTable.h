#pragma once
// The folders of a workspace, by folder ID (index 0) and by parent and name (index 1).

#include "VDBDefinedTable.h"
#include "VDBFolderRecord.h"

namespace KOLVEX {
namespace VDB {

class CFolderTable : public CDefinedTable<CFolderTable, TFolderRecord>
{
public:
  explicit CFolderTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[5];
};

} // namespace VDB
} // namespace KOLVEX
