#pragma once
// The registered servers of the local connection database.

#include "VDBConnectionRecord.h"
#include "VDBDefinedTable.h"

namespace KOLVEX {
namespace VDB {

class CConnectionTable : public CDefinedTable<CConnectionTable, TConnectionRecord>
{
public:
  explicit CConnectionTable(CDatabase* pDatabase) : CDefinedTable(pDatabase) {}

  static const TFileDef s_tFileDef;
  static const TFieldDef s_atFieldDefs[];
  static const TIndexDef s_atIndexDefs[];
  // The record's members, in the order of s_atFieldDefs.
  static const TRecordField s_atRecordFields[17];
};

} // namespace VDB
} // namespace KOLVEX
