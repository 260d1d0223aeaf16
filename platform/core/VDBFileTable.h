#pragma once
// The files of a workspace, by file ID (index 0) and by folder and name (index 1).

#include "VDBDefinedTable.h"
#include "VDBFileRecord.h"

namespace KOLVEX {
namespace VDB {

class CFileTable : public CDefinedTable<CFileTable, TFileRecord>
{
public:
  explicit CFileTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[13];
};

} // namespace VDB
} // namespace KOLVEX
