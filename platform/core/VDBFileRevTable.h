#pragma once
// The revisions whose bytes a workspace keeps, by file, stream, revision and type.

#include "VDBDefinedTable.h"
#include "VDBFileRevRecord.h"

namespace KOLVEX {
namespace VDB {

class CFileRevTable : public CDefinedTable<CFileRevTable, TFileRevRecord>
{
public:
  explicit CFileRevTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[8];
};

} // namespace VDB
} // namespace KOLVEX
