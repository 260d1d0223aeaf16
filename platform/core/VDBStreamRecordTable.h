#pragma once
// Streams by number (index 0), with their names, for a local database that
// describes changesets of several streams.

#include "VDBDefinedTable.h"
#include "VDBStreamRecord.h"

namespace KOLVEX {
namespace VDB {

class CStreamRecordTable : public CDefinedTable<CStreamRecordTable, TStreamRecord>
{
public:
  explicit CStreamRecordTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  static const TRecordField s_atRecordFields[2];
};

} // namespace VDB
} // namespace KOLVEX
