#pragma once
// The revisions of the workspace's folders, by folder, stream and revision (index 0).

#include "VDBDefinedTable.h"
#include "VDBFolderRevRecord.h"

namespace KOLVEX {
namespace VDB {

class CFolderRevTable : public CDefinedTable<CFolderRevTable, TFolderRevRecord>
{
public:
  explicit CFolderRevTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[5];
};

} // namespace VDB
} // namespace KOLVEX
